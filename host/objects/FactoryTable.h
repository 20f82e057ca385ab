// The implementation factories that Vellix and the plug-ins registered.
#pragma once

#include <map>
#include <string>

#include "vx/IImplementationRegistry.h"

namespace vellix {

// Vellix registers its own implementations under this reference.
inline constexpr PlugInRef kVellixPlugInRef = 0;

struct Factory {
    ImplementationID implementation = 0;
    PlugInRef plugIn = kVellixPlugInRef;
    ImplementationCreateFunction create = nullptr;
    ImplementationDestroyFunction destroy = nullptr;
    ImplementationReadWriteFunction readWrite = nullptr;
};

class FactoryTable {
public:
    // A later registration of the same implementation replaces the earlier one.
    void Register(const Factory& factory);
    const Factory* Find(ImplementationID implementation) const;
    // Removes the plug-in's factories; returns how many.
    std::size_t RemovePlugIn(PlugInRef plugIn);
    const std::map<ImplementationID, Factory>& All() const { return fFactories; }

private:
    std::map<ImplementationID, Factory> fFactories;
};

}  // namespace vellix
