// The runtime's memory functions. Every object that a plug-in builds for Vellix is
// allocated and freed with these; a test can make them fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

extern "C" {
void* VxMemAlloc(std::size_t size);
void VxMemFree(void* block);
}

namespace vx {
// The allocation after `successes` more successful ones fails; a negative count never fails.
void SetAllocationFailure(std::int64_t successes);
// Blocks handed out and not yet freed.
std::size_t LiveAllocations();

// Base of heap objects made for Vellix: `new (std::nothrow)` allocates through the runtime
// and yields null without constructing anything when the allocation fails; deleting frees
// through the runtime.
struct RuntimeAllocated {
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return VxMemAlloc(size); }
    static void operator delete(void* block, const std::nothrow_t&) noexcept { VxMemFree(block); }
    static void operator delete(void* block) noexcept { VxMemFree(block); }
    static void* operator new(std::size_t size) = delete;
};
}  // namespace vx
