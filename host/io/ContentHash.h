// A 64-bit hash of a file's bytes, taken as they are read or written, in pieces of any size:
// the same bytes give the same value however they were cut. It tells whether a file changed,
// which its size and time alone may not tell; it is no defence against a forger.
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
    void Mix(std::uint64_t word);

    std::uint64_t fState = 0x243F6A8885A308D3u;
    std::uint64_t fLength = 0;
    std::array<unsigned char, 8> fPending{};  // the bytes of a word not yet whole
    std::size_t fPendingSize = 0;
};

}  // namespace vellix
