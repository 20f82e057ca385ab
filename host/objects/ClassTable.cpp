/*
 * Stores class descriptions by class ID and answers inheritance questions by walking the parent
 * links, where parent 0 ends the chain. Resolve gathers the whole binding list of a class and
 * treats a missing ancestor or a cycle as an error, while ImplementationFor and IsDerivedFrom end
 * the walk there with an empty or false result.
 */
#include "objects/ClassTable.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "objects/ObjectError.h"
#include "resources/Hex.h"

namespace vellix {
void ClassTable::Add(ClassDescription description, std::string origin) {
    const ClassID id = description.classID;
    // emplace would silently keep the existing entry, so a duplicate has to be refused before it.
    if (const ClassEntry* known = Find(id)) {
        throw ObjectError("class " + Describe(id) + " is described by both \"" + known->origin + "\" and \"" + origin +
                          "\"");
    }
    fClasses.emplace(id, ClassEntry{std::move(description), std::move(origin)});
}

const ClassEntry* ClassTable::Find(ClassID classID) const {
    auto it = fClasses.find(classID);
    return it == fClasses.end() ? nullptr : &it->second;
}

std::vector<ResolvedBinding> ClassTable::Resolve(ClassID classID) const {
    std::vector<ClassID> chain;  // the class first, its root-most ancestor last
    for (ClassID current = classID; current != 0;) {
        const ClassEntry* entry = Find(current);
        if (!entry) {
            throw ObjectError(current == classID
                                  ? "unknown class " + Describe(classID)
                                  : "class " + Describe(classID) + " has the unknown parent " + Describe(current));
        }
        // Without this test a parent cycle would lengthen the chain forever.
        if (std::find(chain.begin(), chain.end(), current) != chain.end()) {
            throw ObjectError("class " + Describe(classID) + " is its own ancestor");
        }
        chain.push_back(current);
        current = entry->description.parent;
    }
    // Ancestors' interfaces come first, as a base comes before what derives from it; a
    // more derived class's binding replaces its ancestor's in place.
    std::vector<ResolvedBinding> bindings;
    // Example: C has the parent B, whose parent is A. A binds interface 1 to 10 and 2 to 20, B
    // binds 2 to 21, and C binds 3 to 30. The result is 1 to 10, 2 to 21 with boundBy B, then 3 to
    // 30: interface 2 keeps the position A gave it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const ClassBinding& binding : Find(*it)->description.bindings) {
            auto bound = std::find_if(bindings.begin(), bindings.end(),
                                      [&](const ResolvedBinding& existing) { return existing.iid == binding.iid; });
            const ResolvedBinding resolved{binding.iid, binding.implementation, *it};
            if (bound == bindings.end()) {
                bindings.push_back(resolved);
            } else {
                *bound = resolved;
            }
        }
    }
    return bindings;
}

std::optional<ImplementationID> ClassTable::ImplementationFor(ClassID classID, InterfaceID iid) const {
    std::set<ClassID> visited;
    // The walk goes upward from the class itself, so the nearest class that binds the interface
    // wins. insert yields false for a class already visited, which ends a cycle.
    for (ClassID current = classID; current != 0 && visited.insert(current).second;) {
        const ClassEntry* entry = Find(current);
        if (!entry) return std::nullopt;
        for (const ClassBinding& binding : entry->description.bindings) {
            if (binding.iid == iid) return binding.implementation;
        }
        current = entry->description.parent;
    }
    return std::nullopt;
}

bool ClassTable::IsDerivedFrom(ClassID classID, ClassID ancestor) const {
    std::set<ClassID> visited;
    for (ClassID current = classID; current != 0 && visited.insert(current).second;) {
        // Tested before the lookup, so a nonzero class ID counts as derived from itself even when
        // the table does not hold it.
        if (current == ancestor) return true;
        const ClassEntry* entry = Find(current);
        if (!entry) return false;
        current = entry->description.parent;
    }
    return false;
}

std::string ClassTable::Describe(ClassID classID) const {
    const ClassEntry* entry = Find(classID);
    if (!entry || entry->description.name.empty()) return Hex(classID);
    return Hex(classID) + " " + entry->description.name;
}

}  // namespace vellix
