// The hash that tells whether a file changed: the same bytes give the same value however
// they were cut into pieces, and bytes that differ anywhere give another.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "io/ContentHash.h"

namespace {

using vellix::ContentHash;

// 100 bytes of no pattern: a block's worth of each lane, and a tail.
std::string Bytes() {
    std::string bytes;
    for (unsigned i = 0; i < 100; ++i) bytes += static_cast<char>((i * 131 + 7) % 251);
    return bytes;
}

TEST(ContentHashTest, GivesOneValueHoweverTheBytesAreCut) {
    const std::string bytes = Bytes();
    const std::uint64_t whole = ContentHash::Of(bytes);
    for (const std::size_t piece : {1u, 3u, 7u, 8u, 9u, 31u, 32u, 33u, 64u, 99u}) {
        SCOPED_TRACE(piece);
        ContentHash cut;
        for (std::size_t at = 0; at < bytes.size(); at += piece) cut.Add(std::string_view(bytes).substr(at, piece));
        EXPECT_EQ(cut.Value(), whole);
    }
    ContentHash withEmptyPieces;
    withEmptyPieces.Add("");
    withEmptyPieces.Add(bytes);
    withEmptyPieces.Add("");
    EXPECT_EQ(withEmptyPieces.Value(), whole);
}

TEST(ContentHashTest, TellsBytesThatDifferAnywhere) {
    const std::string bytes = Bytes();
    std::set<std::uint64_t> values = {ContentHash::Of(bytes)};
    std::size_t changes = 1;
    // One bit of every byte, in every lane and in the tail.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x10);
        values.insert(ContentHash::Of(changed));
        ++changes;
    }
    // Words that trade places between lanes, and within one.
    for (const std::size_t other : {8u, 32u, 64u}) {
        std::string swapped = bytes;
        std::swap_ranges(swapped.begin(), swapped.begin() + 8, swapped.begin() + static_cast<std::ptrdiff_t>(other));
        values.insert(ContentHash::Of(swapped));
        ++changes;
    }
    // Zero bytes added at the end, which the tail's padding holds too, and bytes taken off.
    for (const std::string& longer : {bytes + '\0', bytes + std::string(4, '\0'), bytes + std::string(32, '\0')}) {
        values.insert(ContentHash::Of(longer));
        ++changes;
    }
    values.insert(ContentHash::Of(std::string_view(bytes).substr(0, 96)));
    values.insert(ContentHash::Of(""));
    changes += 2;
    EXPECT_EQ(values.size(), changes);
}

}  // namespace
