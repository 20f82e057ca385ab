/*
 * Checks the layout of the compiled containers as a whole, without looking into the meaning of the
 * resources. Two tests compare the ordered list of type and ID pairs with the full expected list,
 * so a missing, extra or misplaced resource fails. The third walks the directory and recomputes
 * where each resource must start, using the raw bytes beside the parsed container.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "CompiledResources.h"
#include "ExpectedBytes.h"

namespace rescomp_test {
namespace {

using Key = std::pair<std::uint32_t, std::uint32_t>;

std::vector<Key> Keys(const Container& container) {
    std::vector<Key> keys;
    for (const auto& entry : container.entries) keys.emplace_back(entry.type, entry.id);
    return keys;
}

TEST(Container, CorvalleHoldsExactlyItsResourcesInTypeAndIDOrder) {
    std::vector<Key> expected = {{16, 1}};
    for (std::uint32_t id = 1; id <= 13; ++id) expected.emplace_back(100, id);
    expected.insert(expected.end(), {{117, 1}, {119, 1}});
    for (const std::uint32_t id : {1101, 1103, 1112, 1201, 1203, 1211}) expected.emplace_back(501, id);
    for (const std::uint32_t id : {1100, 1200, 1500, 1600}) expected.emplace_back(503, id);
    for (const std::uint32_t id : {1501, 1503, 1504, 1506, 1507, 1508, 1509, 1510, 1511, 1512, 1513, 1601}) {
        expected.emplace_back(504, id);
    }
    expected.emplace_back(505, 1400);
    EXPECT_EQ(Keys(Corvalle()), expected);
}

TEST(Container, ScrivelHoldsNoDependencyRecord) {
    EXPECT_EQ(Keys(Scrivel()), (std::vector<Key>{{16, 1}, {100, 1}, {100, 2}, {100, 3}, {100, 4}, {119, 1}}));
}

TEST(Container, HeaderDirectoryAndAlignedDataWithZeroBytesBetween) {
    const auto& bytes = CorvalleContainerBytes();
    const Container& container = Corvalle();
    ASSERT_TRUE(std::equal(bytes.begin(), bytes.begin() + 4, "VXRS"));
    EXPECT_EQ(container.formatVersion, 1u);
    EXPECT_EQ(ReadU32(bytes, 8), container.entries.size());

    // Data starts right after the 12-byte header and the 20-byte directory entries: 39 entries
    // give 12 + 780 = 792.
    std::size_t expectedOffset = 12 + 20 * container.entries.size();
    for (const auto& entry : container.entries) {
        EXPECT_EQ(entry.language, 0x0409u);
        // Fatal, since each expected offset builds on the one before and later entries would only
        // repeat the error.
        ASSERT_EQ(entry.offset, expectedOffset) << "type " << entry.type << " ID " << entry.id;
        const std::size_t end = entry.offset + entry.size;
        // Rounds up to a multiple of 4: an end of 805 gives 808, and bytes 805 to 807 must be
        // zero.
        expectedOffset = (end + 3) / 4 * 4;
        for (std::size_t gap = end; gap < std::min(expectedOffset, bytes.size()); ++gap) EXPECT_EQ(bytes[gap], 0);
    }
    const auto& last = container.entries.back();
    // The last resource is not padded, which is also why the loop above limits the gap to the size
    // of the file.
    EXPECT_EQ(bytes.size(), last.offset + last.size);
}

}  // namespace
}  // namespace rescomp_test
