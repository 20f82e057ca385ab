// The create, destroy and read-write functions that the factory units register. Every
// object is allocated and freed with the runtime's memory functions.
#pragma once

#include <new>

#include "vx/IDtStream.h"
#include "vx/Memory.h"

// Allocates and constructs; null, with nothing constructed, when the allocation fails.
template <typename Impl>
IDtUnknown* ConstructForOwner(IDtUnknown* owner) {
    return new (std::nothrow) Impl(owner);
}

// Runs the object's virtual destructor, which frees it.
template <typename Impl>
void DestroyAndFree(IDtUnknown* implementation) {
    delete static_cast<Impl*>(implementation);
}

// Frees the memory without running any destructor.
template <typename Impl>
void FreeWithoutDestructor(IDtUnknown* implementation) {
    VxMemFree(static_cast<Impl*>(implementation));
}

// Calls the object's ReadWrite with the stream and the value, in that order.
template <typename Impl>
void ReadWriteObject(IDtUnknown* implementation, IDtStream* stream, std::uint32_t value) {
    static_cast<Impl*>(implementation)->ReadWrite(stream, value);
}
