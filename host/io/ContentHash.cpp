/*
 * Hashes bytes that arrive in pieces by always mixing whole blocks of 32. Add first completes the
 * block left pending by the call before, then mixes whole blocks straight from the input, and
 * keeps the remainder for the next call. Value finishes on a copy, folding the pending bytes, the
 * lanes and the length into one number.
 */
#include "io/ContentHash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vellix {
namespace {
// Must be odd: only then is multiplying modulo 2^64 one-to-one.
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;

std::uint64_t LittleEndianWord(const unsigned char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    // Reverses the bytes on a big-endian machine, so that the same file hashes alike on both
    // kinds.
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i) swapped = swapped << 8 | ((word >> (8 * i)) & 0xFF);
        word = swapped;
    }
    return word;
}

std::uint64_t Mixed(std::uint64_t state, std::uint64_t word) {
    state = (state ^ word) * kMultiplier;
    // Brings the high bits down to the low ones, which a multiplication alone never lets them
    // reach.
    return state ^ (state >> 29);
}
}  // namespace

void ContentHash::MixBlock(Lanes& lanes, const unsigned char* block) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        lanes[lane] = Mixed(lanes[lane], LittleEndianWord(block + lane * sizeof(std::uint64_t)));
    }
}

void ContentHash::Add(std::string_view bytes) {
    fLength += bytes.size();
    const auto* next = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    if (fPendingSize > 0) {
        // With 20 bytes pending and 50 added, 12 complete the block; of the other 38, 32 are mixed
        // directly and 6 stay pending.
        const std::size_t taken = std::min(left, fPending.size() - fPendingSize);
        std::memcpy(fPending.data() + fPendingSize, next, taken);
        fPendingSize += taken;
        next += taken;
        left -= taken;
        if (fPendingSize < fPending.size()) return;
        MixBlock(fLanes, fPending.data());
        fPendingSize = 0;
    }
    // The lanes are kept apart from the bytes while they are mixed, so that they stay in
    // registers: the bytes may be anywhere, for all the compiler knows.
    Lanes lanes = fLanes;
    for (; left >= kBlockBytes; next += kBlockBytes, left -= kBlockBytes) MixBlock(lanes, next);
    fLanes = lanes;
    std::memcpy(fPending.data(), next, left);
    fPendingSize = left;
}

std::uint64_t ContentHash::Value() const {
    ContentHash last = *this;
    std::array<unsigned char, kBlockBytes> tail{};
    std::memcpy(tail.data(), fPending.data(), fPendingSize);
    // The tail is padded with zeros and mixed even when nothing is pending. The length, mixed in
    // last, tells real zeros at the end from padding.
    MixBlock(last.fLanes, tail.data());
    std::uint64_t value = 0x243F6A8885A308D3u;
    for (const std::uint64_t lane : last.fLanes) value = Mixed(value, lane);
    return Mixed(value, fLength);
}

}  // namespace vellix
