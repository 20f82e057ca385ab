// A 64-bit hash of a file's bytes, taken as they are read or written, in pieces of any size:
// the same bytes give the same value however they were cut. It tells whether a file changed,
// which its size and time alone may not tell; it is no defence against a forger.
//
// The words of the bytes are dealt in turn to four lanes, each a chain of its own, so that
// the chains' multiplications overlap and the hash keeps up with the memory it reads; the
// lanes and the length are mixed into one value at the end. Every step of a lane, and every
// step of the mixing, is one-to-one: bytes that differ in one word give another value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vellix {

class ContentHash {
public:
    void Add(std::string_view bytes);
    // Of every byte added so far.
    std::uint64_t Value() const;

    static std::uint64_t Of(std::string_view bytes) {
        ContentHash hash;
        hash.Add(bytes);
        return hash.Value();
    }

private:
    static constexpr std::size_t kLanes = 4;
    static constexpr std::size_t kBlockBytes = kLanes * sizeof(std::uint64_t);

    using Lanes = std::array<std::uint64_t, kLanes>;
    static void MixBlock(Lanes& lanes, const unsigned char* block);

    Lanes fLanes = {0x243F6A8885A308D3u, 0x13198A2E03707344u, 0xA4093822299F31D0u, 0x082EFA98EC4E6C89u};
    std::uint64_t fLength = 0;
    std::array<unsigned char, kBlockBytes> fPending{};  // the bytes of a block not yet whole
    std::size_t fPendingSize = 0;
};

}  // namespace vellix
