// The story's text store: every text it kept reads back whole while more are added, short
// ones sharing blocks and long ones in blocks of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/TextStore.h"

namespace vellix {
namespace {

TEST(TextStoreTest, EveryKeptTextStaysWholeAcrossBlocks) {
    TextStore store;
    std::vector<std::string> texts;
    std::vector<std::string_view> kept;
    for (int i = 0; i < 5000; ++i) {
        // Mostly short texts, now and then one longer than a shared block takes, and empties.
        const std::size_t length = i % 97 == 0 ? 40000 : i % 13 == 0 ? 0 : static_cast<std::size_t>(i % 300);
        texts.push_back(std::string(length, static_cast<char>('a' + i % 26)));
        kept.push_back(store.Keep(texts.back()));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(kept[i], texts[i]) << "text " << i;
}

}  // namespace
}  // namespace vellix
