// Text handed on a piece at a time as it is written, so that the listing of a long story
// never stands whole in memory and reaches its reader while the rest is written.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vellix {

class TextPieces {
public:
    using Take = std::function<void(std::string_view)>;

    explicit TextPieces(Take take) : fTake(std::move(take)) { fText.reserve(kPiece + kPiece / 8); }
    TextPieces(const TextPieces&) = delete;
    TextPieces& operator=(const TextPieces&) = delete;

    // What is being written, to append to.
    std::string& Text() { return fText; }
    // After a whole item, such as a paragraph's line: hands on what was written once it
    // makes a piece.
    void ItemDone() {
        if (fText.size() >= kPiece) Flush();
    }
    // Hands on the rest.
    void Flush() {
        if (!fText.empty()) fTake(fText);
        fText.clear();
    }

private:
    static constexpr std::size_t kPiece = std::size_t{1} << 20;

    Take fTake;
    std::string fText;
};

}  // namespace vellix
