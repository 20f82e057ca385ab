/*
 * Keeps one factory per implementation ID, for HostObject to build its parts with and for
 * PlugInLoader to withdraw by plug-in reference before it lets a library go.
 */
#include "objects/FactoryTable.h"

namespace vellix {

void FactoryTable::Register(const Factory& factory) { fFactories.insert_or_assign(factory.implementation, factory); }

const Factory* FactoryTable::Find(ImplementationID implementation) const {
    auto it = fFactories.find(implementation);
    return it == fFactories.end() ? nullptr : &it->second;
}

std::size_t FactoryTable::RemovePlugIn(PlugInRef plugIn) {
    return std::erase_if(fFactories, [plugIn](const auto& entry) { return entry.second.plugIn == plugIn; });
}

}  // namespace vellix
