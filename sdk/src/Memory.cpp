/*
 * Wraps malloc and free with a count of live blocks and a failure switch.
 */
#include "vx/Memory.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<std::int64_t> gSuccessesBeforeFailure{-1};
std::atomic<std::size_t> gLiveAllocations{0};
}  // namespace

extern "C" void* VxMemAlloc(std::size_t size) {
    // A value of -1 means no limit; 2 lets two calls through, then the rest return null until it
    // is set again.
    std::int64_t remaining = gSuccessesBeforeFailure.load();
    if (remaining == 0) return nullptr;
    if (remaining > 0) gSuccessesBeforeFailure.store(remaining - 1);
    // malloc may return null for size 0, which callers would take for failure.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block) ++gLiveAllocations;
    return block;
}

extern "C" void VxMemFree(void* block) {
    if (!block) return;
    --gLiveAllocations;
    std::free(block);
}

namespace vx {
void SetAllocationFailure(std::int64_t successes) { gSuccessesBeforeFailure.store(successes < 0 ? -1 : successes); }
std::size_t LiveAllocations() { return gLiveAllocations.load(); }
}  // namespace vx
