#include "io/ContentHash.h"

#include <algorithm>
#include <cstring>

namespace vellix {
namespace {
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;

std::uint64_t LittleEndianWord(const unsigned char* bytes) {
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = word << 8 | bytes[i];
    return word;
}
}  // namespace

void ContentHash::Mix(std::uint64_t word) {
    fState = (fState ^ word) * kMultiplier;
    fState ^= fState >> 29;
}

void ContentHash::Add(std::string_view bytes) {
    fLength += bytes.size();
    const auto* next = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    if (fPendingSize > 0) {
        const std::size_t taken = std::min(left, fPending.size() - fPendingSize);
        std::memcpy(fPending.data() + fPendingSize, next, taken);
        fPendingSize += taken;
        next += taken;
        left -= taken;
        if (fPendingSize < fPending.size()) return;
        Mix(LittleEndianWord(fPending.data()));
        fPendingSize = 0;
    }
    for (; left >= 8; next += 8, left -= 8) Mix(LittleEndianWord(next));
    std::memcpy(fPending.data(), next, left);
    fPendingSize = left;
}

std::uint64_t ContentHash::Value() const {
    ContentHash last = *this;
    std::array<unsigned char, 8> tail{};
    std::memcpy(tail.data(), fPending.data(), fPendingSize);
    last.Mix(LittleEndianWord(tail.data()));
    last.Mix(fLength);
    return last.fState;
}

}  // namespace vellix
