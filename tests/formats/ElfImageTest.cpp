// The ELF image reader of the format layer: on the plug-in library the build made, whose
// resource section must hold the container the build compiled, and on small files built
// here field by field, each broken in one place and refused naming the offset and what was
// expected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "support/Bytes.h"
#include "support/CaseName.h"
#include "vx/formats/ElfImage.h"
#include "vx/formats/FormatError.h"

namespace vx::formats {
namespace {

TEST(ElfImage, FindsTheResourceSectionAndTheLoadableSegmentsOfTheBuiltPlugIn) {
#ifdef _WIN32
    // The skip returns from the test, so nothing below it runs on Windows.
    GTEST_SKIP() << "the plug-in is a PE image on Windows";
#endif
    const std::vector<std::uint8_t> library = FileBytes(VX_CORVALLE_LIBRARY);
    const ElfImage image = ElfImage::InMemory(library, VX_CORVALLE_LIBRARY);

    // Compares the whole section, so even one byte of padding added to it at link time would fail
    // here.
    EXPECT_EQ(image.SectionBytes(image.Section(".vxrsrc")), FileBytes(VX_CORVALLE_CONTAINER));
    const std::vector<ElfSection> sections = image.Sections();
    const auto text = std::find_if(sections.begin(), sections.end(), [](const auto& s) { return s.name == ".text"; });
    // Fatal, because the lines below dereference the iterator.
    ASSERT_NE(text, sections.end());
    EXPECT_EQ(text->type, kElfProgramData);
    // The position in Sections() has to equal the index in the file's section header table, null
    // section included; otherwise this product would point at another header.
    EXPECT_EQ(text->headerOffset, image.Header().sectionHeaderOffset +
                                      static_cast<std::uint64_t>(text - sections.begin()) * kElfSectionHeaderSize);

    const std::vector<ElfSegment> segments = image.Segments();
    ASSERT_EQ(segments.size(), image.Header().programHeaderCount);
    // This count and the none_of below belong together: at least one loadable segment must exist,
    // and none may end past the file. The second check alone would also pass on an empty list.
    const auto loadable = std::count_if(segments.begin(), segments.end(), [&](const ElfSegment& segment) {
        return segment.type == kElfLoadSegment && segment.offset + segment.fileSize <= library.size();
    });
    EXPECT_GE(loadable, 1);
    EXPECT_TRUE(std::none_of(segments.begin(), segments.end(), [&](const ElfSegment& segment) {
        return segment.type == kElfLoadSegment && segment.offset + segment.fileSize > library.size();
    }));
}

// A header, then one program header and three section headers (null, ".data" holding
// "DATA", the name table), then the names and the data. Offsets of what the cases break:
constexpr std::size_t kProgramHeaders = 64;
// 64 + 56 = 120, directly after the single program header.
constexpr std::size_t kSectionHeaders = kProgramHeaders + 56;
// 120 + 3 * 64 = 312.
constexpr std::size_t kNames = kSectionHeaders + 3 * 64;
// The names take 17 bytes: a leading zero, ".data" with its zero (6) and ".shstrtab" with its zero
// (10). The data thus starts at 312 + 17 = 329 and the file ends at 333.
constexpr std::size_t kData = kNames + 17;
constexpr std::size_t kFileSize = kData + 4;
// The shared end of most messages in the table. It must be defined before kBroken, which copies it
// while the namespace's variables are initialized in order.
const std::string kInsideTheFile = " inside the file of " + std::to_string(kFileSize) + " bytes";

// Appends the fields in file order without computing any position, so a field added or widened
// here needs the constants above and the offsets in the broken cases changed too.
vellix::test::Bytes SmallImage() {
    vellix::test::Bytes file;
    // The 16 identification bytes: the magic, 64-bit class, little-endian data, version 1 and nine
    // zeros.
    file.U8(0x7F).Raw("ELF").U8(2).U8(1).U8(1).Zeros(9);
    // The machine number 62 falls at offset 18, the program header offset at 32 and the section
    // header offset at 40; the tests use these positions as plain numbers.
    file.U16(3).U16(62).U32(1).U64(0).U64(kProgramHeaders).U64(kSectionHeaders).U32(0);
    // From offset 52: header size, then size and count of program headers (54 and 56), size and
    // count of section headers (58 and 60), and index 2 for the name table.
    file.U16(64).U16(56).U16(1).U16(64).U16(3).U16(2);
    // One loadable segment from offset 0 that covers the whole file of 333 bytes.
    file.U32(1).U32(4).U64(0).U64(0).U64(0).U64(kData + 4).U64(kData + 4).U64(0x1000);
    // Writes one header of 64 bytes. The type is at 4 within it, the file offset at 24 and the
    // size at 32, which is where the broken cases aim.
    const auto section = [&](std::uint32_t name, std::uint32_t type, std::uint64_t offset, std::uint64_t size) {
        file.U32(name).U32(type).U64(0).U64(0).U64(offset).U64(size).U32(0).U32(0).U64(1).U64(0);
    };
    section(0, 0, 0, 0);
    // The name is an offset into the name table: ".data" starts at 1, after the leading zero, and
    // ".shstrtab" at 1 + 6 = 7.
    section(1, 1, kData, 4);
    section(7, 3, kNames, 17);
    // The length is given because the text starts with a zero, where a string made from the bare
    // literal would end at once.
    file.Raw(std::string("\0.data\0.shstrtab\0", 17)).Raw("DATA");
    return file;
}

TEST(ElfImage, ReadsTheFieldsOfASmallImageByName) {
    const vellix::test::Bytes file = SmallImage();
    const ElfImage image = ElfImage::InMemory(file, "small.so");
    EXPECT_EQ(image.Header().machine, 62u);
    EXPECT_EQ(image.Header().machineField, 18u);
    const ElfSection data = image.Section(".data");
    EXPECT_EQ(data.offset, kData);
    // ".data" has index 1, so its header is one header size past the start of the table.
    EXPECT_EQ(data.headerOffset, kSectionHeaders + 64);
    EXPECT_EQ(data.offsetField, kSectionHeaders + 64 + 24);
    EXPECT_EQ(data.sizeField, kSectionHeaders + 64 + 32);
    EXPECT_EQ(image.SectionBytes(data), (std::vector<std::uint8_t>{'D', 'A', 'T', 'A'}));
    const std::vector<ElfSegment> segments = image.Segments();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].type, kElfLoadSegment);
    EXPECT_EQ(segments[0].fileSize, file.Size());
    EXPECT_EQ(segments[0].headerOffset, kProgramHeaders);
}

// Overwrites the lowest width bytes of value, lowest first, to suit the header's 2-byte, 4-byte
// and 8-byte fields.
void PutAt(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
}

struct BrokenImage {
    std::string name;
    std::function<void(std::vector<std::uint8_t>&)> breakIt;
    // Picks what is asked of the broken image, so that the damaged field is really used.
    std::function<void(const ElfImage&)> read;
    std::string message;  // the whole message
};

// The result is dropped; the call is made for the error it must raise.
const auto kSegments = [](const ElfImage& image) { image.Segments(); };
// Goes through the section headers and the name table before the bytes, so damage to any of the
// three shows up.
const auto kDataBytes = [](const ElfImage& image) { image.SectionBytes(image.Section(".data")); };

// Two cases aim at 64-bit sums. 0xFFFFFFFFFFFFFFF0 + 56 wraps to 40, and 329 plus a size of
// 18446744073709551611 wraps to 324, both below 333. NameWithoutItsZero overwrites the last byte
// of the name table, so ".shstrtab", which starts at 312 + 7, runs to the table's end without a
// terminator.
const BrokenImage kBroken[] = {
    {"ProgramHeadersPastTheEnd", [](auto& f) { PutAt(f, 32, 0xFFFFFFFFFFFFFFF0ull, 8); }, kSegments,
     "small.so, offset 18446744073709551600: expected 1 program headers of 56 bytes" + kInsideTheFile},
    {"ProgramHeaderCountPastTheEnd", [](auto& f) { PutAt(f, 56, 0xFFFF, 2); }, kSegments,
     "small.so, offset 64: expected 65535 program headers of 56 bytes" + kInsideTheFile},
    {"ProgramHeadersTooSmall", [](auto& f) { PutAt(f, 54, 32, 2); }, kSegments,
     "small.so, offset 64: expected 1 program headers of 32 bytes" + kInsideTheFile},
    {"NoSectionHeaders", [](auto& f) { PutAt(f, 40, 0, 8); }, kDataBytes,
     "small.so, offset 40: the file has no section headers"},
    {"SectionCountPastTheEnd", [](auto& f) { PutAt(f, 60, 0xFFFF, 2); }, kDataBytes,
     "small.so, offset 120: expected a table of 65535 section headers of 64 bytes (4194240 bytes)" + kInsideTheFile},
    {"SectionBytesThatWouldWrapAround", [](auto& f) { PutAt(f, kSectionHeaders + 64 + 32, ~0ull - 4, 8); }, kDataBytes,
     "small.so, offset " + std::to_string(kData) +
         ": expected the bytes of section .data (18446744073709551611 bytes)" + kInsideTheFile},
    {"NameTablePastTheEnd", [](auto& f) { PutAt(f, kSectionHeaders + 128 + 24, 1000, 8); }, kDataBytes,
     "small.so, offset 1000: expected the section name table (17 bytes)" + kInsideTheFile},
    {"NameWithoutItsZero", [](auto& f) { f[kNames + 16] = 'x'; },
     [](const ElfImage& image) { image.Section(".shstrtab"); },
     "small.so, offset " + std::to_string(kNames + 7) + ": expected a section name: no terminating zero byte"},
    {"SectionWithoutFileData", [](auto& f) { PutAt(f, kSectionHeaders + 64 + 4, kElfNoFileData, 4); }, kDataBytes,
     "small.so, offset " + std::to_string(kData) + ": section .data holds no bytes in the file"},
};

class ElfImageBroken : public testing::TestWithParam<BrokenImage> {};

TEST_P(ElfImageBroken, IsRefusedNamingTheOffsetAndWhatWasExpected) {
    // A copy of the bytes, so the case can edit them after the builder is gone.
    std::vector<std::uint8_t> bytes = SmallImage().Data();
    GetParam().breakIt(bytes);
    try {
        // Opening and reading share the try block, so a case passes whichever of the two raises
        // the error.
        GetParam().read(ElfImage::InMemory(bytes, "small.so"));
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ElfImageBroken, testing::ValuesIn(kBroken), vxtest::CaseName());

TEST(ElfImage, AFileTooShortForAHeaderIsRefusedBeforeItIsRead) {
    // Exactly 64 bytes is enough. The check takes only a name and a size, so it can run before any
    // content is loaded.
    EXPECT_NO_THROW(ElfImage::ExpectRoomForHeader("small.so", 64));
    try {
        ElfImage::ExpectRoomForHeader("small.so", 13);
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "small.so, offset 0: expected an ELF header of 64 bytes, the file has 13");
    }
}

}  // namespace
}  // namespace vx::formats
