// The classes Vellix knows: its own and those the plug-ins describe in their resources.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "resources/Records.h"
#include "vx/Types.h"

namespace vellix {

struct ClassEntry {
    ClassDescription description;
    std::string origin;  // "Vellix" or the plug-in's name
};

struct ResolvedBinding {
    InterfaceID iid = 0;
    ImplementationID implementation = 0;
    ClassID boundBy = 0;  // the class (itself or an ancestor) whose description binds it
};

class ClassTable {
public:
    // Adds a class; throws ObjectError naming both origins when the class is known already,
    // so that no plug-in replaces another's class.
    void Add(ClassDescription description, std::string origin);
    const ClassEntry* Find(ClassID classID) const;
    const std::map<ClassID, ClassEntry>& All() const { return fClasses; }

    // Every interface of the class with its implementation, ancestors' interfaces first; a
    // class's own binding wins over its parents'. Throws ObjectError for an unknown class
    // or a parent cycle.
    std::vector<ResolvedBinding> Resolve(ClassID classID) const;
    std::optional<ImplementationID> ImplementationFor(ClassID classID, InterfaceID iid) const;
    bool IsDerivedFrom(ClassID classID, ClassID ancestor) const;
    // "0x4E0B kKeepTogetherObserverBoss", or the number alone for an unnamed class.
    std::string Describe(ClassID classID) const;

private:
    std::map<ClassID, ClassEntry> fClasses;
};

}  // namespace vellix
