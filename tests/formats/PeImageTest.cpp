// The PE resource reader on small images built here field by field: the tree of type, ID
// and language down to the data, and a table of broken images, each refused with the
// offset and what was expected.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "support/Bytes.h"
#include "support/CaseName.h"
#include "vx/formats/Container.h"
#include "vx/formats/FormatError.h"
#include "vx/formats/PeImage.h"

namespace vx::formats {
namespace {

using vellix::test::Bytes;

// The DOS part is 0x3C bytes followed by the 4-byte offset of the PE header, 64 in all.
constexpr std::size_t kPeHeader = 64;
// 64, then 24 for the signature and file header, then 224 for the optional header: 312.
constexpr std::size_t kSectionTable = kPeHeader + 24 + 224;
constexpr std::size_t kSectionData = 0x200;
// Differs from the file offset 0x200 on purpose, so a reader that takes addresses for file offsets
// fails. Address 0x1010 is file offset 0x210.
constexpr std::uint32_t kSectionAddress = 0x1000;
// The address field of data directory 2, the resource directory: 64 + 24 + 96 + 16 = 200. The
// directories start 96 bytes into the optional header and take 8 bytes each.
constexpr std::size_t kResourceField = kPeHeader + 24 + 96 + 2 * 8;

struct Resource {
    std::uint32_t type;
    std::uint32_t id;
    std::uint32_t language;
    std::string data;
};

// Offsets within the resource section of the image that Image() builds.
std::size_t RootEntry(std::size_t i) { return 16 + 8 * i; }
// Each resource has a block of 64 bytes after the root: an ID directory (24), a language directory
// (24) and the data entry (16), hence the 48. With two resources the data entries are at 80 and
// 144.
std::size_t DataEntry(std::size_t count, std::size_t i) { return 16 + 8 * count + 64 * i + 48; }

// A PE32 image with one section, which holds the resource directory: the root names one type
// per resource, and below it one ID and one language.
std::vector<std::uint8_t> Image(const std::vector<Resource>& resources) {
    const std::size_t count = resources.size();
    Bytes tree;
    // A directory header of 16 bytes. Its last two numbers count the entries named by a string,
    // none here, and the numbered ones.
    tree.U32(0).U32(0).U16(0).U16(0).U16(0).U16(static_cast<std::uint16_t>(count));
    const std::size_t blocks = 16 + 8 * count;
    // Entries keep the caller's order, even where the types are not ascending, so the sorting that
    // the tests expect has to come from the reader.
    for (std::size_t i = 0; i < count; ++i) {
        // The high bit marks the target as another directory; the low 31 bits are its offset from
        // the start of the section.
        tree.U32(resources[i].type).U32(0x80000000u | static_cast<std::uint32_t>(blocks + 64 * i));
    }
    // The data follows all the blocks; with two resources it starts at 32 + 128 = 160.
    std::size_t data = blocks + 64 * count;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t at = static_cast<std::uint32_t>(blocks + 64 * i);
        tree.U32(0).U32(0).U16(0).U16(0).U16(0).U16(1).U32(resources[i].id).U32(0x80000000u | (at + 24));
        // No high bit here: the language entry ends the tree and points at the data entry.
        tree.U32(0).U32(0).U16(0).U16(0).U16(0).U16(1).U32(resources[i].language).U32(at + 48);
        // Unlike the offsets in the tree, the data entry holds an address in the image, so the
        // section's address is added.
        tree.U32(kSectionAddress + static_cast<std::uint32_t>(data))
            .U32(static_cast<std::uint32_t>(resources[i].data.size()))
            .U32(0)
            .U32(0);
        // Rounds up to a multiple of four: 160 + 7 becomes 168. It must agree with AlignTo4 below,
        // or later entries would point beside their data.
        data = (data + resources[i].data.size() + 3) / 4 * 4;
    }
    for (const Resource& resource : resources) tree.Raw(resource.data).AlignTo4();
    const auto size = static_cast<std::uint32_t>(tree.Size());

    Bytes image;
    image.Raw("MZ").Zeros(0x3C - 2).U32(kPeHeader);
    image.Raw(std::string("PE\0\0", 4)).U16(0x14C).U16(1).U32(0).U32(0).U32(0).U16(224).U16(0x2102);
    // 2 + 90 + 4 = 96 bytes, ending in the number of data directories that follow.
    image.U16(0x10B).Zeros(90).U32(16);
    for (std::uint32_t directory = 0; directory < 16; ++directory) {
        if (directory == 2) {
            image.U32(kSectionAddress).U32(size);
        } else {
            image.U32(0).U32(0);
        }
    }
    // The name fills its 8 bytes with zeros. Virtual and raw size are equal, so every address in
    // the section has bytes in the file.
    image.Raw(std::string(".rsrc\0\0\0", 8)).U32(size).U32(kSectionAddress).U32(size).U32(kSectionData).Zeros(16);
    // The headers end at 312 + 40 = 352, and 160 zeros fill up to 0x200. They must not outgrow
    // 0x200, as this unsigned subtraction would wrap.
    image.Zeros(kSectionData - image.Size()).Append(tree);
    return image.Data();
}

// Overwrites four bytes, lowest first; an offset past the end throws from at() and the image never
// grows.
void Patch32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

// Type 119 stands before 100 so that the order of the result proves the sorting. The 7 and 6 data
// bytes make both need padding.
const std::vector<Resource> kTwo = {{119, 1, 0x0409, "version"}, {100, 4, 0x0409, "kClass"}};

TEST(PeResources, ReadsEveryResourceSortedWithItsBytes) {
    const auto image = Image(kTwo);
    // The PeImage is a temporary and gone after this line, while the image bytes stay in their own
    // variable for the checks below.
    const auto entries = PeImage(image, "Plug-In.dll").Resources();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, 100u);
    EXPECT_EQ(entries[0].id, 4u);
    EXPECT_EQ(std::string(entries[0].data.begin(), entries[0].data.end()), "kClass");
    EXPECT_EQ(entries[1].type, 119u);
    EXPECT_EQ(entries[1].language, 0x0409u);
    EXPECT_EQ(std::string(entries[1].data.begin(), entries[1].data.end()), "version");
}

TEST(PeResources, ReadsTheSectionTableWithItsNames) {
    const auto image = Image(kTwo);
    const PeImage pe(image, "Plug-In.dll");
    ASSERT_EQ(pe.Sections().size(), 1u);
    EXPECT_EQ(pe.Sections()[0].name, ".rsrc");
    EXPECT_EQ(pe.Sections()[0].virtualAddress, kSectionAddress);
    EXPECT_EQ(pe.Sections()[0].rawOffset, kSectionData);
    EXPECT_EQ(pe.Sections()[0].headerOffset, kSectionTable);
    // An address inside the section maps to the raw offset plus the distance from the section's
    // start: 0x200 + 16 = 528.
    EXPECT_EQ(pe.FileOffset(kSectionAddress + 16, 8, 0, "a directory entry"), kSectionData + 16);
}

TEST(PeResources, TheBuiltPlugInHoldsEveryResourceTheBuildCompiled) {
#ifndef _WIN32
    GTEST_SKIP() << "the plug-in is an ELF library on this system";
#endif
    const std::vector<std::uint8_t> library = FileBytes(VX_CORVALLE_LIBRARY);
    const std::vector<std::uint8_t> container = FileBytes(VX_CORVALLE_CONTAINER);
    const std::vector<ResourceEntry> inLibrary = PeImage(library, VX_CORVALLE_LIBRARY).Resources();
    const std::vector<ResourceEntry> compiled = ReadContainer(container, VX_CORVALLE_CONTAINER);
    // Without this an empty container would pass, since the loop would check nothing.
    ASSERT_FALSE(compiled.empty());
    for (const ResourceEntry& entry : compiled) {
        // Matches by type, ID and language, so order does not matter and the library may hold
        // further resources.
        const auto found = std::find_if(inLibrary.begin(), inLibrary.end(), [&](const ResourceEntry& e) {
            return e.type == entry.type && e.id == entry.id && e.language == entry.language;
        });
        ASSERT_NE(found, inLibrary.end()) << "type " << entry.type << " ID " << entry.id;
        // With both ends given, std::equal also fails on different lengths and never reads past
        // the shorter one.
        EXPECT_TRUE(std::equal(found->data.begin(), found->data.end(), entry.data.begin(), entry.data.end()))
            << "type " << entry.type << " ID " << entry.id;
    }
}

struct BrokenImage {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*breakIt)(std::vector<std::uint8_t>& image);
    std::string expected;  // a part of the message, with the offset
};

class PeResourcesBroken : public testing::TestWithParam<BrokenImage> {};

TEST_P(PeResourcesBroken, IsRefusedNamingTheOffsetAndWhatWasExpected) {
    auto image = Image(kTwo);
    GetParam().breakIt(image);
    try {
        // The constructor and Resources() are both inside the try block, as the damage may lie in
        // the headers or in the tree.
        PeImage(image, "Plug-In.dll").Resources();
        FAIL() << "no error";
    } catch (const FormatError& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with("Plug-In.dll, offset ")) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
}

// The loop case sets the root's second entry to the high bit with offset 0, which is the root
// itself. 0x8000FFF0 names a directory at 65520, far past the small section. OtherLanguage patches
// offset 136 of the section: the second block starts at 96, its language directory at 120, and the
// entry follows that header of 16 bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, PeResourcesBroken,
    testing::Values(
        BrokenImage{"NoImage",
                    [](auto& image) {
                        // Replaces the whole image by two bytes, enough to compare with the DOS
                        // signature but not equal to it.
                        image = {'E', 'L'};
                    },
                    "offset 0: not a PE image: expected the bytes 4D 5A"},
        BrokenImage{"TruncatedInTheSectionTable", [](auto& image) { image.resize(kSectionTable + 20); },
                    "offset " + std::to_string(kSectionTable) + ": expected a table of 1 section headers (40 bytes)"},
        BrokenImage{"TruncatedInTheResourceSection", [](auto& image) { image.resize(kSectionData + 40); },
                    "offset " + std::to_string(kResourceField) + ": the resource directory at address 0x1000 lies"},
        BrokenImage{"NoPeSignature", [](auto& image) { image[kPeHeader] = 'X'; },
                    "offset 64: expected the PE signature 50 45 00 00"},
        BrokenImage{"HeaderOffsetPastTheEnd", [](auto& image) { Patch32(image, 0x3C, 0xFFFFFFF0u); },
                    "offset 4294967280: expected the PE signature and file header (24 bytes) inside the file"},
        BrokenImage{"ResourceDirectoryOutsideTheImage", [](auto& image) { Patch32(image, kResourceField, 0x9000); },
                    "offset " + std::to_string(kResourceField) +
                        ": expected the resource directory at address 0x9000 inside a section of the image"},
        BrokenImage{"LoopInTheDirectoryTree",
                    [](auto& image) { Patch32(image, kSectionData + RootEntry(1) + 4, 0x80000000u); },
                    "a loop in the resource directory: the directory at offset " + std::to_string(kSectionData) +
                        " is reached again"},
        BrokenImage{"SubdirectoryOutsideTheDirectory",
                    [](auto& image) { Patch32(image, kSectionData + RootEntry(0) + 4, 0x8000FFF0u); },
                    "expected a resource directory (16 bytes at offset 65520) inside the resource directory"},
        BrokenImage{"DataEntryPastTheEnd",
                    [](auto& image) { Patch32(image, kSectionData + DataEntry(2, 1) + 4, 0x7FFFFFFF); },
                    "offset " + std::to_string(kSectionData + DataEntry(2, 1)) +
                        ": the data of resource type 100 ID 4 at address"},
        BrokenImage{"NamedEntry", [](auto& image) { Patch32(image, kSectionData + RootEntry(0), 0x80000010u); },
                    "expected a numbered resource entry, found one named by a string"},
        BrokenImage{"OtherLanguage", [](auto& image) { Patch32(image, kSectionData + 16 + 16 + 64 + 24 + 16, 0x0407); },
                    "expected language 0x0409, found 0x0407"}),
    vxtest::CaseName());

}  // namespace
}  // namespace vx::formats
