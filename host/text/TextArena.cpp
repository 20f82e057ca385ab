/*
 * Holds text in one block from realloc, adding at its end and doubling the block when it is full.
 * Append, Reserve, ShrinkToFit and copying all change the room through Resize, which throws with
 * the old block still owned when memory runs out. fSize never exceeds fCapacity, so the room left
 * is a plain subtraction that cannot wrap.
 */
#include "text/TextArena.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace vellix {

TextArena::TextArena(const TextArena& other) {
    Resize(other.fSize);
    if (other.fSize != 0) std::memcpy(fBytes.get(), other.fBytes.get(), other.fSize);
    fSize = other.fSize;
}

TextArena& TextArena::operator=(const TextArena& other) {
    // The copy is made in full first, so a failed allocation leaves this arena as it was.
    if (this != &other) *this = TextArena(other);
    return *this;
}

TextArena::TextArena(TextArena&& other) noexcept
    : fBytes(std::move(other.fBytes)),
      fSize(std::exchange(other.fSize, 0)),
      fCapacity(std::exchange(other.fCapacity, 0)) {}

TextArena& TextArena::operator=(TextArena&& other) noexcept {
    fBytes = std::move(other.fBytes);
    fSize = std::exchange(other.fSize, 0);
    fCapacity = std::exchange(other.fCapacity, 0);
    return *this;
}

void TextArena::Resize(std::size_t capacity) {
    // What realloc does with a size of 0 varies by platform, and a null result would read as a
    // failure below.
    if (capacity == 0) {
        fBytes.reset();
        fCapacity = 0;
        return;
    }
    char* resized = static_cast<char*>(std::realloc(fBytes.get(), capacity));
    if (!resized) throw std::bad_alloc();
    // realloc has freed or reused the old block.
    static_cast<void>(fBytes.release());
    fBytes.reset(resized);
    fCapacity = capacity;
}

void TextArena::Append(std::string_view text) {
    if (text.empty()) return;
    if (text.size() > fCapacity - fSize) {
        const std::size_t limit = std::numeric_limits<std::size_t>::max();
        if (text.size() > limit - fSize) throw std::bad_alloc();
        // With 10 bytes held, room for 16 and 20 to add, `needed` is 30 and the doubled 32 wins.
        const std::size_t needed = fSize + text.size();
        // Doubling keeps the appends of a story linear; past half the address space, what is needed.
        Resize(fCapacity > limit / 2 ? needed : std::max(needed, fCapacity * 2));
    }
    std::memcpy(fBytes.get() + fSize, text.data(), text.size());
    fSize += text.size();
}

void TextArena::Reserve(std::size_t bytes) {
    if (bytes > fCapacity) Resize(bytes);
}

void TextArena::ShrinkToFit() {
    if (fCapacity > fSize) Resize(fSize);
}

}  // namespace vellix
