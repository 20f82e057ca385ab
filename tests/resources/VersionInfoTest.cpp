/*
 * Encodes version information as a tree of nodes and checks what ParseVersionInfo makes of it.
 * Root turns a VersionInfo into nodes and Encode turns nodes into bytes; for valid input the
 * parser must give back the values that went in. One table of broken input changes the tree before
 * encoding, so that lengths and padding around the change stay consistent. Another changes the
 * encoded bytes, for what the tree cannot express.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "resources/Records.h"
#include "support/Bytes.h"
#include "support/CaseName.h"
#include "vx/DtString.h"

namespace vellix::test {
namespace {

// One node of the version information, encoded the way Windows lays it out.
struct Node {
    std::u16string key;
    std::uint16_t type = 1;
    std::vector<std::uint8_t> value;
    std::uint16_t valueLength = 0;  // in characters for text, in bytes for binary values
    std::vector<Node> children;
    int lengthAdjust = 0;  // added to the node's length, to break it
};

Node MakeNode(std::u16string key, std::uint16_t type, std::vector<std::uint8_t> value = {},
              std::vector<Node> children = {}) {
    Node node;
    node.key = std::move(key);
    node.type = type;
    // Text counts UTF-16 units with the closing zero, so "1.0" has 8 bytes and length 4; a binary
    // value counts bytes. This must come before the move below, which takes the bytes away.
    node.valueLength = static_cast<std::uint16_t>(type == 1 ? value.size() / 2 : value.size());
    node.value = std::move(value);
    node.children = std::move(children);
    return node;
}

// The length is a node's first field but is known last, so Encode writes 0 there and fills it in
// when the children are done.
void PatchLength(Bytes& bytes, std::uint16_t length) {
    bytes.Data()[0] = static_cast<std::uint8_t>(length);
    bytes.Data()[1] = static_cast<std::uint8_t>(length >> 8);
}

// A node starts on a 32-bit boundary; its length ends at its own last byte, and the
// padding before the next sibling counts in the parent's length.
Bytes Encode(const Node& node) {
    Bytes bytes;
    bytes.U16(0).U16(node.valueLength).U16(node.type);
    for (const char16_t ch : node.key) bytes.U16(ch);
    // AlignTo4 counts from the start of this node's own bytes, which also holds in the finished
    // data because a child is appended on a boundary of its parent. In the root, 6 header bytes
    // and 32 of key end at 38, so its value begins at 40.
    bytes.U16(0).AlignTo4().Append(node.value);
    for (const Node& child : node.children) bytes.AlignTo4().Append(Encode(child));
    // The adjustment changes the recorded number, not the bytes. The sum is an int so that it can
    // be negative: -40 turns the 40-byte FileVersion node into length 0.
    PatchLength(bytes, static_cast<std::uint16_t>(static_cast<int>(bytes.Size()) + node.lengthAdjust));
    return bytes;
}

Node Text(std::u16string key, std::u16string text) {
    Bytes value;
    for (const char16_t ch : text) value.U16(ch);
    // Counts as part of the value, so an empty text still has 2 bytes and length 1.
    value.U16(0);
    return MakeNode(std::move(key), 1, value.Data());
}

Bytes FixedFileInfo(const VersionInfo& info) {
    // Packs two 16-bit parts into one value with the earlier part high: 1, 5, 0, 145 gives
    // 0x00010005 and then 0x00000091.
    const auto word = [](const std::uint16_t(&v)[4], int half) {
        return std::uint32_t{v[half * 2]} << 16 | v[half * 2 + 1];
    };
    return Bytes()
        .U32(0xFEEF04BD)
        .U32(0x00010000)
        .U32(word(info.fileVersion, 0))
        .U32(word(info.fileVersion, 1))
        .U32(word(info.productVersion, 0))
        .U32(word(info.productVersion, 1))
        .U32(info.flagsMask)
        .U32(info.flags)
        .U32(info.os)
        .U32(info.fileType)
        .U32(info.fileSubtype)
        .U32(0)
        .U32(0);
}

std::u16string Utf16(const std::string& utf8) { return vx::Utf8ToUtf16(utf8); }

Node Root(const VersionInfo& info) {
    Node table = MakeNode(Utf16(info.stringTableKey), 1);
    for (const auto& string : info.strings) table.children.push_back(Text(Utf16(string.key), Utf16(string.value)));
    Bytes translations;
    for (const auto& [language, codePage] : info.translations) translations.U16(language).U16(codePage);
    const Node translation = MakeNode(u"Translation", 0, translations.Data());
    // The order of the children matters to the tests: the broken cases reach the strings through
    // child 0 and the translations through child 1.
    return MakeNode(u"VS_VERSION_INFO", 0, FixedFileInfo(info).Data(),
                    {MakeNode(u"StringFileInfo", 1, {}, {table}), MakeNode(u"VarFileInfo", 1, {}, {translation})});
}

// 16 is the Windows resource type of version information; the expected messages name it together
// with ID 1.
ResourceEntry Entry(const Bytes& bytes) { return {16, 1, 0x0409, bytes.Data()}; }

void SetVersion(std::uint16_t (&version)[4], std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    version[0] = a;
    version[1] = b;
    version[2] = c;
    version[3] = d;
}

VersionInfo LibraryVersion() {
    VersionInfo info;
    SetVersion(info.fileVersion, 1, 5, 0, 145);
    SetVersion(info.productVersion, 1, 5, 0, 0);
    info.flagsMask = 0x3F;
    info.os = 0x40004;
    info.fileType = 1;
    info.stringTableKey = "040904B0";
    info.strings = {{"FileVersion", "1.0"}, {"ProductVersion", "1.5"}};
    info.translations = {{0x0409, 1200}};
    return info;
}

// Odd lengths everywhere, so that every node needs padding; an empty and a non-ASCII value.
VersionInfo UnusualVersion() {
    VersionInfo info;
    // 65535 and 65534 nearly or wholly fill a 16-bit part, and the subtype below sets bit 31, so a
    // sign extension or a part read from the wrong half would show.
    SetVersion(info.fileVersion, 65535, 0, 7, 65534);
    SetVersion(info.productVersion, 2, 1, 3, 4);
    info.flagsMask = 0xFFFFFFFF;
    info.flags = 0x1;
    info.os = 0x4;
    info.fileType = 2;
    info.fileSubtype = 0x80000001;
    info.stringTableKey = "040704E4";
    info.strings = {{"Comments", ""}, {"FileDescription", "Größe und Maß"}, {"X", "ab"}};
    info.translations = {{0x0407, 1252}, {0x0409, 1200}};
    return info;
}

void ExpectSame(const VersionInfo& read, const VersionInfo& expected) {
    // The versions are plain arrays, which == would compare by address.
    EXPECT_TRUE(std::equal(std::begin(read.fileVersion), std::end(read.fileVersion), expected.fileVersion));
    EXPECT_TRUE(std::equal(std::begin(read.productVersion), std::end(read.productVersion), expected.productVersion));
    EXPECT_EQ(read.flagsMask, expected.flagsMask);
    EXPECT_EQ(read.flags, expected.flags);
    EXPECT_EQ(read.os, expected.os);
    EXPECT_EQ(read.fileType, expected.fileType);
    EXPECT_EQ(read.fileSubtype, expected.fileSubtype);
    EXPECT_EQ(read.stringTableKey, expected.stringTableKey);
    // Leaves this helper, not the calling test, before the loop could index past a shorter list.
    ASSERT_EQ(read.strings.size(), expected.strings.size());
    for (std::size_t i = 0; i < read.strings.size(); ++i) {
        EXPECT_EQ(read.strings[i].key, expected.strings[i].key);
        EXPECT_EQ(read.strings[i].value, expected.strings[i].value);
    }
    EXPECT_EQ(read.translations, expected.translations);
}

struct RoundTripCase {
    std::string name;
    VersionInfo info;
};

class VersionInfoRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(VersionInfoRoundTrip, ReadsBackWhatWasEncoded) {
    const Bytes bytes = Encode(Root(GetParam().info));
    ExpectSame(ParseVersionInfo(Entry(bytes), "/x/Corvalle.so"), GetParam().info);
}

INSTANTIATE_TEST_SUITE_P(Values, VersionInfoRoundTrip,
                         testing::Values(RoundTripCase{"Library", LibraryVersion()},
                                         RoundTripCase{"Unusual", UnusualVersion()}),
                         vxtest::CaseName());

TEST(VersionInfo, AcceptsChildrenInEitherOrderAndPaddingAfterTheRoot) {
    Node root = Root(UnusualVersion());
    // Puts the strings last, so the root ends with the 18-byte node of "X": 10 bytes of header and
    // key, 2 of padding and 6 of text.
    std::swap(root.children[0], root.children[1]);
    Bytes bytes = Encode(root);
    // The last string, "ab", ends two bytes short of a boundary; the padding follows the root.
    ASSERT_EQ(bytes.Size() % 4, 2u);
    // These zeros lie outside the root's recorded length and pass as alignment, whereas four bytes
    // after an aligned root are refused in kBrokenEncodings.
    bytes.Zeros(2);
    ExpectSame(ParseVersionInfo(Entry(bytes), "/x/Corvalle.so"), UnusualVersion());
}

struct BrokenVersion {
    const char* name;
    std::function<void(Node& root)> breakIt;
    const char* message;
};

// Gives a reference into the tree, so that callers break it in place. Needs the children in the
// order in which Root adds them.
Node& StringTableNode(Node& root) { return root.children[0].children[0]; }

// The numbers are those of LibraryVersion, whose root takes 304 bytes: 40 up to its value, 52 of
// fixed part, 144 of strings and 68 of translations. Two extra bytes are enough to break the
// second string, since it ends where its table ends. A valueLength of 40 counts characters, hence
// the 80 bytes in the message.
const BrokenVersion kBrokenVersions[] = {
    {"root longer than the resource", [](Node& r) { r.lengthAdjust = 4; },
     "offset 0: version node length 308 does not fit in \"the resource\", which has 304 bytes left"},
    {"child longer than its parent", [](Node& r) { StringTableNode(r).lengthAdjust = 200; },
     "does not fit in \"StringFileInfo\""},
    {"string longer than its table", [](Node& r) { StringTableNode(r).children[1].lengthAdjust = 2; },
     "does not fit in \"040904B0\""},
    {"length below the header", [](Node& r) { StringTableNode(r).children[0].lengthAdjust = -40; },
     "version node length 0 does not fit in \"040904B0\""},
    {"value longer than its node", [](Node& r) { StringTableNode(r).children[0].valueLength = 40; },
     "expected 80 bytes of the value of version node \"FileVersion\""},
    {"unknown node type", [](Node& r) { r.children[1].type = 2; }, "expected version node type 0 or 1, found 2"},
    {"wrong root key", [](Node& r) { r.key = u"VS_VERSIONINFO"; }, "expected the root key \"VS_VERSION_INFO\""},
    {"short fixed part",
     [](Node& r) {
         r.value.resize(48);
         // Must follow by hand, since MakeNode took it from the old value; otherwise the node
         // would claim 52 bytes and take in 4 bytes of its first child.
         r.valueLength = 48;
     },
     "expected a fixed file information of 52 bytes, found 48"},
    {"bad signature", [](Node& r) { r.value[0] = 0xBE; },
     "offset 40: expected the signature 0xFEEF04BD, found 0xFEEF04BE"},
    {"bad structure version", [](Node& r) { r.value[6] = 2; },
     "offset 44: expected the fixed file information version"},
    {"unknown child", [](Node& r) { r.children[0].key = u"FileInfo"; },
     "version node \"FileInfo\": expected \"StringFileInfo\" or \"VarFileInfo\""},
    {"text value without its zero",
     [](Node& r) {
         Node& string = StringTableNode(r).children[0];
         // As long as "1.0" with its zero, so the recorded lengths still fit and the missing zero
         // is what remains to complain about.
         string.value = {'1', 0, '.', 0, '0', 0, 'x', 0};
     },
     "version node \"FileVersion\": expected a text value that ends with a zero character"},
    {"binary string",
     [](Node& r) {
         Node& string = StringTableNode(r).children[0];
         string.type = 0;
         // Binary values count bytes, so 4 becomes 8; the type is then the one thing wrong.
         string.valueLength = static_cast<std::uint16_t>(string.value.size());
     },
     "version node \"FileVersion\": expected type 1, found 0"},
    {"odd translation",
     [](Node& r) {
         Node& translation = r.children[1].children[0];
         translation.value.resize(3);
         translation.valueLength = 3;
     },
     "expected pairs of language and code page (4 bytes each), found 3 bytes"},
    {"other var", [](Node& r) { r.children[1].children[0].key = u"Translations"; }, "expected \"Translation\""},
    {"short string table key", [](Node& r) { StringTableNode(r).key = u"0409"; },
     "expected a string table key of 8 hexadecimal digits"},
    {"second string table", [](Node& r) { r.children[0].children.push_back(StringTableNode(r)); },
     "expected one string table, found a second"},
    {"nested without end",
     [](Node& r) {
         Node* node = &r.children[1];
         // Each turn adds a child to the node added last, which makes a chain of ten below
         // VarFileInfo. V is no valid key there, yet the expected message is about depth, so the
         // limit applies before the keys are judged.
         for (int i = 0; i < 10; ++i) node = &node->children.emplace_back(MakeNode(u"V", 1));
     },
     "version nodes nested more than 8 deep"},
};

class BrokenVersionInfo : public testing::TestWithParam<BrokenVersion> {};

TEST_P(BrokenVersionInfo, IsRefusedWithItsOwnMessage) {
    Node root = Root(LibraryVersion());
    GetParam().breakIt(root);
    const Bytes bytes = Encode(root);
    try {
        ParseVersionInfo(Entry(bytes), "/x/Corvalle.so");
        FAIL() << "accepted: " << GetParam().name;
    } catch (const ResourceError& error) {
        const std::string message = error.what();
        // The message must begin with the resource and the file; the part that tells the cases
        // apart is searched for separately.
        EXPECT_EQ(message.rfind("type 16 ID 1 in /x/Corvalle.so, offset ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenVersionInfo, testing::ValuesIn(kBrokenVersions), vxtest::CaseName());

struct BrokenEncoding {
    const char* name;
    std::function<void(Bytes&)> breakIt;
    const char* message;
};

// The padding message gives the position of the nonzero byte, 39, and not the start of the
// padding. The second case appends zeros, so even zero bytes are refused once they go beyond
// alignment.
const BrokenEncoding kBrokenEncodings[] = {
    // The root's key ends at offset 38; two bytes of padding follow.
    {"nonzero padding", [](Bytes& b) { b.Data()[39] = 1; },
     "offset 39: expected 2 zero bytes of the padding to a 32-bit boundary, found 0x01"},
    {"bytes after the root", [](Bytes& b) { b.U32(0); }, "expected the end of the version information, 4 bytes remain"},
};

class BrokenVersionEncoding : public testing::TestWithParam<BrokenEncoding> {};

TEST_P(BrokenVersionEncoding, IsRefusedWithItsOwnMessage) {
    Bytes bytes = Encode(Root(LibraryVersion()));
    GetParam().breakIt(bytes);
    try {
        ParseVersionInfo(Entry(bytes), "/x/Corvalle.so");
        FAIL() << "accepted: " << GetParam().name;
    } catch (const ResourceError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenVersionEncoding, testing::ValuesIn(kBrokenEncodings), vxtest::CaseName());

}  // namespace
}  // namespace vellix::test
