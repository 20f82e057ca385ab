// The version information's tree of nodes in the format layer: a tree written and read
// back whole, each node at a 32-bit boundary with its length over its own bytes, and the
// limit of a node's 16-bit length.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "vx/formats/FormatError.h"
#include "vx/formats/VersionInfo.h"

namespace vx::formats {
namespace {

VersionNode Node(std::u16string key, std::uint16_t type, std::vector<std::uint8_t> value,
                 std::vector<VersionNode> children = {}) {
    VersionNode node;
    node.key = std::move(key);
    node.type = type;
    node.valueLength =
        static_cast<std::uint16_t>(type == kVersionTextNode ? value.size() / sizeof(char16_t) : value.size());
    node.value = std::move(value);
    node.children = std::move(children);
    return node;
}

std::string Ascii(std::u16string_view key) { return std::string(key.begin(), key.end()); }

TEST(VersionNode, ATreeReadsBackAsItWasWritten) {
    // "V" (6 + 4 key bytes, padded to 12), a binary value of 3 bytes, then two children:
    // the first at 16 after one byte of padding, the second after the first's padding.
    const VersionNode tree = Node(u"V", kVersionBinaryNode, {1, 2, 3},
                                  {Node(u"Ab", kVersionTextNode, {'x', 0, 0, 0}), Node(u"C", kVersionBinaryNode, {})});
    ByteWriter out;
    WriteVersionNode(out, tree);
    const std::vector<std::uint8_t> bytes = out.Take();
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 44) << "the root's length covers its children";
    EXPECT_EQ(bytes[15], 0) << "padding before the first child";
    EXPECT_EQ(bytes[16] | bytes[17] << 8, 16) << "the first child's length ends at its own last byte";

    ByteReader reader(bytes, "type 16 ID 1");
    const VersionNode read = ReadVersionNode(reader, "the resource", Ascii);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(read.keyText, "V");
    EXPECT_EQ(read.value, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(read.valueOffset, 12u);
    ASSERT_EQ(read.children.size(), 2u);
    EXPECT_EQ(read.children[0].key, u"Ab");
    EXPECT_EQ(read.children[0].type, kVersionTextNode);
    EXPECT_EQ(read.children[0].valueLength, 2u);
    EXPECT_EQ(read.children[0].value, (std::vector<std::uint8_t>{'x', 0, 0, 0}));
    EXPECT_EQ(read.children[0].offset, 16u);
    EXPECT_EQ(read.children[1].keyText, "C");
    EXPECT_EQ(read.children[1].offset, 32u);
    EXPECT_TRUE(read.children[1].value.empty());
}

TEST(VersionNode, ANodeLongerThanItsLengthFieldIsRefused) {
    ByteWriter out;
    EXPECT_THROW(WriteVersionNode(out, Node(u"Big", kVersionBinaryNode, std::vector<std::uint8_t>(65536))),
                 std::length_error);
}

TEST(VersionNode, ALengthPastItsParentNamesTheParent) {
    const std::vector<std::uint8_t> bytes = {40, 0, 0, 0, 0, 0, 'V', 0, 0, 0, 0, 0};
    ByteReader reader(bytes, "type 16 ID 1");
    try {
        ReadVersionNode(reader, "the resource", Ascii);
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(),
                     "type 16 ID 1, offset 0: version node length 40 does not fit in \"the resource\", which has 12 "
                     "bytes left");
    }
}

}  // namespace
}  // namespace vx::formats
