// Preloaded into a vellix run (LD_PRELOAD) by the memory tests, to make one allocation fail on
// purpose or to count them. It stands in for the runtime's VxMemAlloc, which makes the
// plug-ins' objects, and for operator new, which makes everything else.
//
//   VX_FAIL_ALLOCATION=runtime:N  the N-th VxMemAlloc from the start yields null
//   VX_FAIL_ALLOCATION=any:N      the N-th operator new throws std::bad_alloc
//   VX_COUNT_ALLOCATIONS=FILE     at each flush of standard output (the console flushes after
//                                 every command) a line "ANY RUNTIME" of the counts so far
//
// Nothing here allocates: it runs inside the allocator.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

struct Plan {
    long failRuntime = 0;
    long failAny = 0;
    int countLog = -1;
};

Plan ReadPlan() {
    Plan plan;
    if (const char* fail = std::getenv("VX_FAIL_ALLOCATION")) {
        if (std::strncmp(fail, "runtime:", 8) == 0) plan.failRuntime = std::atol(fail + 8);
        if (std::strncmp(fail, "any:", 4) == 0) plan.failAny = std::atol(fail + 4);
    }
    if (const char* log = std::getenv("VX_COUNT_ALLOCATIONS")) {
        plan.countLog = open(log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }
    return plan;
}

const Plan& ThePlan() {
    static const Plan plan = ReadPlan();
    return plan;
}

std::atomic<long> gRuntime{0};
std::atomic<long> gAny{0};

char* AppendNumber(char* at, long value) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) *at++ = digits[--count];
    return at;
}

void* Allocate(std::size_t size) {
    if (++gAny == ThePlan().failAny) throw std::bad_alloc();
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

}  // namespace

extern "C" void* VxMemAlloc(std::size_t size) {
    using Real = void* (*)(std::size_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "VxMemAlloc"));
    if (++gRuntime == ThePlan().failRuntime) return nullptr;
    return real(size);
}

extern "C" int fflush(FILE* stream) {
    using Real = int (*)(FILE*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fflush"));
    if (stream == stdout && ThePlan().countLog >= 0) {
        char line[64];
        char* at = AppendNumber(line, gAny.load());
        *at++ = ' ';
        at = AppendNumber(at, gRuntime.load());
        *at++ = '\n';
        [[maybe_unused]] const ssize_t written = write(ThePlan().countLog, line, static_cast<std::size_t>(at - line));
    }
    return real(stream);
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
