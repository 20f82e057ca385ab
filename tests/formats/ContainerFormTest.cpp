// The resource container of the format layer: what WriteContainer lays out, checked
// against offsets worked out by hand, read back by ReadContainer, and containers cut short
// or with fields that would overflow, each refused naming the offset and what was expected.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "vx/formats/Container.h"

namespace vx::formats {
namespace {

// The lengths 5 and 3 leave a gap before the next multiple of four and 8 does not, so the sample
// has padding after its first two resources and none at its end.
const std::vector<std::uint8_t> kFive = {1, 2, 3, 4, 5};
const std::vector<std::uint8_t> kThree = {6, 7, 8};
const std::vector<std::uint8_t> kEight = {9, 10, 11, 12, 13, 14, 15, 16};

// The data comes from vectors at namespace level, so it stays alive for as long as a test uses the
// entries, even where an entry only refers to its bytes.
std::vector<ResourceEntry> Sample() {
    return {{100, 1, 0x0409, kFive}, {100, 2, 0x0409, kThree}, {504, 1501, 0x0409, kEight}};
}

// Reads four bytes, lowest first. The last one is widened to 32 unsigned bits before its shift,
// because a byte of 0x80 or more shifted by 24 as an int would reach the sign bit. A position past
// the end throws from at().
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 | std::uint32_t{bytes.at(at + 3)} << 24;
}

// Overwrites four bytes in place, lowest first, and never grows the vector, so a broken case
// changes one field and leaves the others where they were.
void PutU32At(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(ContainerForm, DirectoryThenEachResourceAtTheNextMultipleOfFour) {
    const std::vector<std::uint8_t> bytes = WriteContainer(Sample());
    // 12 header bytes and three entries of 20: the data starts at 72; 72 + 5 is padded to
    // 80, 80 + 3 to 84, and the last ends the container at 92.
    ASSERT_EQ(bytes.size(), 92u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VXRS");
    EXPECT_EQ(U32At(bytes, 4), 1u);
    EXPECT_EQ(U32At(bytes, 8), 3u);
    EXPECT_EQ(U32At(bytes, ContainerEntryFieldOffset(0, ContainerEntryField::kOffset)), 72u);
    EXPECT_EQ(U32At(bytes, ContainerEntryFieldOffset(1, ContainerEntryField::kOffset)), 80u);
    EXPECT_EQ(U32At(bytes, ContainerEntryFieldOffset(2, ContainerEntryField::kOffset)), 84u);
    EXPECT_EQ(U32At(bytes, ContainerEntryFieldOffset(2, ContainerEntryField::kType)), 504u);
    EXPECT_EQ(U32At(bytes, ContainerEntryFieldOffset(2, ContainerEntryField::kID)), 1501u);
    EXPECT_EQ(U32At(bytes, ContainerEntryFieldOffset(2, ContainerEntryField::kLanguage)), 0x0409u);
    EXPECT_EQ(U32At(bytes, ContainerEntryFieldOffset(1, ContainerEntryField::kSize)), 3u);
    // The first resource fills 72 to 76, so the padding is bytes 77 to 79. The second fills 80 to
    // 82, which leaves only byte 83 to pad.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 77, bytes.begin() + 80), std::vector<std::uint8_t>(3, 0));
    EXPECT_EQ(bytes[83], 0);

    const std::vector<ResourceEntry> read = ReadContainer(bytes, "Plug-In.vxrsrc");
    const std::vector<ResourceEntry> written = Sample();
    // A fatal check, since the loop indexes both lists by the size of the one read back.
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].type, written[i].type);
        EXPECT_EQ(read[i].id, written[i].id);
        EXPECT_EQ(read[i].language, written[i].language);
        EXPECT_EQ(std::vector<std::uint8_t>(read[i].data.begin(), read[i].data.end()),
                  std::vector<std::uint8_t>(written[i].data.begin(), written[i].data.end()));
        EXPECT_GE(read[i].data.data(), bytes.data()) << "the data is a view into the container";
    }
}

TEST(ContainerForm, AnEmptyContainerIsItsHeader) {
    const std::vector<std::uint8_t> bytes = WriteContainer({});
    // Four bytes of magic, then version 1 and a count of 0 as 32-bit numbers with the lowest byte
    // first: 4 + 4 + 4 = 12.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'V', 'X', 'R', 'S', 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(ReadContainer(bytes, "Plug-In.vxrsrc").empty());
}

struct BrokenContainer {
    std::string name;
    // Edits a valid container of 92 bytes in place, by cutting it short or overwriting its fields.
    std::function<void(std::vector<std::uint8_t>&)> breakIt;
    std::string message;  // the whole message
};

// A cut is reported at the start of the item it falls in: 60 bytes less the header of 12 leave 48
// of the 60 directory bytes. A count of 4294967295 asks for 85899345900 bytes, more than 32 bits
// can hold, while 92 - 12 = 80 remain.
const BrokenContainer kBroken[] = {
    {"CutInTheMagic", [](auto& c) { c.resize(3); },
     "Plug-In.vxrsrc, offset 0: expected 4 bytes of the magic \"VXRS\", 3 remain"},
    {"CutInTheVersion", [](auto& c) { c.resize(6); },
     "Plug-In.vxrsrc, offset 4: expected 4 bytes of the format version, 2 remain"},
    {"CutInTheCount", [](auto& c) { c.resize(11); },
     "Plug-In.vxrsrc, offset 8: expected 4 bytes of the resource count, 3 remain"},
    {"CutInTheDirectory", [](auto& c) { c.resize(60); },
     "Plug-In.vxrsrc, offset 12: expected a directory of 3 entries of 20 bytes, 48 bytes remain"},
    {"CountOfFourBillion", [](auto& c) { PutU32At(c, 8, 0xFFFFFFFF); },
     "Plug-In.vxrsrc, offset 12: expected a directory of 4294967295 entries of 20 bytes, 80 bytes remain"},
    {"SizeThatWouldWrapAround",
     [](auto& c) {
         // The offset 88 alone is inside the container. Added in 32 bits, 88 + 0xFFFFFFFC wraps to
         // 84, which is below 92, so a bounds check on such a sum would accept the entry.
         PutU32At(c, ContainerEntryFieldOffset(1, ContainerEntryField::kOffset), 88);
         PutU32At(c, ContainerEntryFieldOffset(1, ContainerEntryField::kSize), 0xFFFFFFFC);
     },
     "Plug-In.vxrsrc, offset 44: resource type 100 ID 2: its 4294967292 bytes at offset 88 lie outside the section "
     "of 92 bytes"},
    {"OffsetPastTheEnd", [](auto& c) { PutU32At(c, ContainerEntryFieldOffset(0, ContainerEntryField::kOffset), 96); },
     "Plug-In.vxrsrc, offset 24: resource type 100 ID 1: its 5 bytes at offset 96 lie outside the section of 92 bytes"},
    {"VersionTwo", [](auto& c) { PutU32At(c, 4, 2); },
     "Plug-In.vxrsrc, offset 4: unknown format version 2, expected 1"},
};

class ContainerFormBroken : public testing::TestWithParam<BrokenContainer> {};

TEST_P(ContainerFormBroken, IsRefusedNamingTheOffsetAndWhatWasExpected) {
    // Built anew for each case, so no damage carries over to the next one.
    std::vector<std::uint8_t> bytes = WriteContainer(Sample());
    GetParam().breakIt(bytes);
    try {
        ReadContainer(bytes, "Plug-In.vxrsrc");
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        // The expected side is a std::string, so this compares the text and not two pointers.
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ContainerFormBroken, testing::ValuesIn(kBroken), vxtest::CaseName());

}  // namespace
}  // namespace vx::formats
