// Vellix's own implementations, registered like a plug-in's with the SDK's factory
// functions.
#pragma once

#include "objects/FactoryTable.h"
#include "vx/FactoryFunctions.h"

namespace vellix {

template <typename Impl>
Factory HostFactory(ImplementationID implementation) {
    return Factory{implementation, kVellixPlugInRef, &ConstructForOwner<Impl>, &DestroyAndFree<Impl>, nullptr};
}

// For implementations with persistent data, read from view resources.
template <typename Impl>
Factory HostFactoryWithData(ImplementationID implementation) {
    Factory factory = HostFactory<Impl>(implementation);
    factory.readWrite = &ReadWriteObject<Impl>;
    return factory;
}

}  // namespace vellix
