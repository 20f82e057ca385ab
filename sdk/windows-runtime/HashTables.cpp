// The member of the unordered containers that libc++'s headers leave to its compiled
// library: the number of buckets, the least prime at or past the one asked for.
#include <cstddef>
#include <stdexcept>

_LIBCPP_BEGIN_NAMESPACE_STD

size_t __next_prime(size_t n) {
    const auto isPrime = [](size_t candidate) {
        if (candidate < 2) return false;
        for (size_t divisor = 2; divisor <= candidate / divisor; ++divisor) {
            if (candidate % divisor == 0) return false;
        }
        return true;
    };
    for (size_t candidate = n;; ++candidate) {
        if (isPrime(candidate)) return candidate;
        if (candidate == static_cast<size_t>(-1)) throw overflow_error("__next_prime: no prime that large");
    }
}

_LIBCPP_END_NAMESPACE_STD
