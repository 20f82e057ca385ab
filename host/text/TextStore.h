// Keeps the texts of a story's paragraphs in a few large blocks rather than one heap block
// each, so that a paragraph costs its text's bytes and no allocator header.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace vellix {

class TextStore {
public:
    // A copy of the text that stays where it is while the store lives.
    std::string_view Keep(std::string_view text);

private:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> fBlocks;
    std::size_t fUsed = 0;  // in the last block of kBlockSize
    std::size_t fSize = 0;
};

}  // namespace vellix
