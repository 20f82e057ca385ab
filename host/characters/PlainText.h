// Runs of printable ASCII (0x20 to 0x7E), which every reader of text takes as it stands:
// found eight bytes at a time, so that what writes text for a terminal or a listing copies
// such runs whole and looks only at the characters between them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vellix {

// How many bytes from the start of `text` are printable ASCII.
inline std::size_t PlainPrefix(std::string_view text) {
    std::size_t at = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kTops = 0x8080808080808080u;
        for (; text.size() - at >= sizeof(std::uint64_t); at += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, sizeof word);
            // The top bit of a byte below 0x20 (by the borrow of a subtraction), of one from
            // 0x80 on, and of 0x7F (plus one). A borrow or a carry moves only towards the
            // later bytes, so the first byte marked is the first that is not plain.
            const std::uint64_t marks = (((word - kOnes * 0x20) & ~word) | word | (word + kOnes)) & kTops;
            if (marks != 0) return at + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
        }
    }
    while (at < text.size() && text[at] >= 0x20 && text[at] < 0x7F) ++at;
    return at;
}

}  // namespace vellix
