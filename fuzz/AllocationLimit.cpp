// Refuses any single allocation above 1 GB in the replay programs, as the fuzzing engine
// does, so that a saved input that makes a reader allocate without bound fails its replay
// under any compiler instead of passing where memory is overcommitted.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
constexpr std::size_t kAllocationLimit = std::size_t{1} << 30;
}  // namespace

void* operator new(std::size_t size) {
    if (size > kAllocationLimit) throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

// Libraries built apart may allocate without exceptions; their blocks come back
// through the operator delete above, so they must come from malloc too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (size > kAllocationLimit) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
