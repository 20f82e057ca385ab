// The texts of a story's paragraphs one after another in one block of memory, so that a
// paragraph costs its text's bytes and no allocator header. The block grows by reallocation,
// which for a large block moves its pages rather than copying its bytes, and gives back what
// it does not hold once a story is read.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace vellix {

class TextArena {
public:
    TextArena() = default;
    TextArena(const TextArena& other);
    TextArena& operator=(const TextArena& other);
    TextArena(TextArena&& other) noexcept;
    TextArena& operator=(TextArena&& other) noexcept;
    ~TextArena() = default;

    // Throws std::bad_alloc, and keeps what it held, when there is no room.
    void Append(std::string_view text);
    // Room for `bytes` in all, so that a story of a known size is read without growing.
    void Reserve(std::size_t bytes);
    // Gives back the room beyond what it holds.
    void ShrinkToFit();

    std::size_t Size() const { return fSize; }
    // The bytes from `from` up to `to`, which must lie within Size(); valid until it grows.
    std::string_view Slice(std::size_t from, std::size_t to) const { return {fBytes.get() + from, to - from}; }

private:
    struct Free {
        void operator()(char* bytes) const { std::free(bytes); }
    };

    void Resize(std::size_t capacity);

    std::unique_ptr<char, Free> fBytes;
    std::size_t fSize = 0;
    std::size_t fCapacity = 0;
};

}  // namespace vellix
