#include "text/TextStore.h"

#include <cstring>

namespace vellix {

std::string_view TextStore::Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > kBlockSize / 4) {
        // A long text has a block of its own; the shared block stays the last one.
        auto block = std::make_unique<char[]>(text.size());
        std::memcpy(block.get(), text.data(), text.size());
        const std::string_view kept(block.get(), text.size());
        fBlocks.insert(fBlocks.end() - (fBlocks.empty() ? 0 : 1), std::move(block));
        return kept;
    }
    if (fBlocks.empty() || text.size() > fSize - fUsed) {
        fBlocks.push_back(std::make_unique<char[]>(kBlockSize));
        fSize = kBlockSize;
        fUsed = 0;
    }
    char* at = fBlocks.back().get() + fUsed;
    std::memcpy(at, text.data(), text.size());
    fUsed += text.size();
    return {at, text.size()};
}

}  // namespace vellix
