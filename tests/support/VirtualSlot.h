// The table slot of a virtual member function. On this ABI a pointer to a virtual member
// function holds 1 plus the byte offset of its entry in the table of operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace vxtest {

template <typename MemberFunction>
std::size_t VirtualSlot(MemberFunction function) {
    struct Representation {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    };
    static_assert(sizeof(MemberFunction) == sizeof(Representation));
    Representation representation{};
    std::memcpy(&representation, &function, sizeof representation);
    if ((representation.pointer & 1u) == 0) throw std::logic_error("not a virtual member function");
    return (representation.pointer - 1) / sizeof(void*);
}

// A destructor takes two entries on this ABI: a slot numbered after the destructor sits
// one entry further on.
constexpr std::size_t AfterDestructor(std::size_t slot) { return slot + 1; }

}  // namespace vxtest
