// The members of std::shared_ptr's and std::weak_ptr's count that libc++'s headers leave to
// its compiled library. This build has no threads (_LIBCPP_HAS_NO_THREADS), so the counts
// change as plain numbers; as in libc++, a count of owners is one less than their number.
#include <memory>
#include <typeinfo>

_LIBCPP_BEGIN_NAMESPACE_STD

__shared_count::~__shared_count() = default;

__shared_weak_count::~__shared_weak_count() = default;

void __shared_weak_count::__release_weak() noexcept {
    if (--__shared_weak_owners_ == -1) __on_zero_shared_weak();
}

__shared_weak_count* __shared_weak_count::lock() noexcept {
    if (__shared_owners_ == -1) return nullptr;
    ++__shared_owners_;
    return this;
}

const void* __shared_weak_count::__get_deleter(const type_info&) const noexcept { return nullptr; }

_LIBCPP_END_NAMESPACE_STD
