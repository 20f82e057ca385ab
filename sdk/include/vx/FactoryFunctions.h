// The create, destroy and read-write functions that Vellix, its plug-ins and their
// factories register for an implementation class. Every object is allocated and freed
// with the runtime's memory functions.
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "vx/IDtStream.h"
#include "vx/Memory.h"

// Allocates and constructs; null, with nothing constructed, when the allocation fails.
template <typename Impl>
IDtUnknown* ConstructForOwner(IDtUnknown* owner) {
    static_assert(std::is_base_of_v<vx::RuntimeAllocated, Impl>, "allocated with the runtime's memory functions");
    return new (std::nothrow) Impl(owner);
}

// Runs the object's virtual destructor, which frees it; nothing for null.
template <typename Impl>
void DestroyAndFree(IDtUnknown* implementation) {
    delete static_cast<Impl*>(implementation);
}

// Frees the memory without running any destructor, for a class that has none to run;
// nothing for null.
template <typename Impl>
void FreeWithoutDestructor(IDtUnknown* implementation) {
    static_assert(std::is_trivially_destructible_v<Impl>, "a class freed without its destructor owns nothing");
    VxMemFree(static_cast<Impl*>(implementation));
}

// Calls the object's ReadWrite with the stream and the value, in that order.
template <typename Impl>
void ReadWriteObject(IDtUnknown* implementation, IDtStream* stream, std::uint32_t value) {
    static_cast<Impl*>(implementation)->ReadWrite(stream, value);
}
