// Factory functions for Vellix's own implementations, registered like a plug-in's.
#pragma once

#include <new>

#include "objects/FactoryTable.h"

namespace vellix {

template <typename Impl>
IDtUnknown* CreateImplementation(IDtUnknown* owner) {
    return new (std::nothrow) Impl(owner);
}

template <typename Impl>
void DestroyImplementation(IDtUnknown* implementation) {
    delete static_cast<Impl*>(implementation);
}

template <typename Impl>
void ReadWriteImplementation(IDtUnknown* implementation, IDtStream* stream, std::uint32_t value) {
    static_cast<Impl*>(implementation)->ReadWrite(stream, value);
}

template <typename Impl>
Factory HostFactory(ImplementationID implementation) {
    return Factory{implementation, kVellixPlugInRef, &CreateImplementation<Impl>, &DestroyImplementation<Impl>, nullptr};
}

// For implementations with persistent data, read from view resources.
template <typename Impl>
Factory HostFactoryWithData(ImplementationID implementation) {
    Factory factory = HostFactory<Impl>(implementation);
    factory.readWrite = &ReadWriteImplementation<Impl>;
    return factory;
}

}  // namespace vellix
