// The import directory of a PE image, on small images built here field by field in both
// widths (PE32 and PE32+): imports by name and by ordinal, from the lookup table or, where
// there is none, the address table; and copies broken in one place, each refused naming the
// offset and what was expected.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/Bytes.h"
#include "support/CaseName.h"
#include "vx/formats/FormatError.h"
#include "vx/formats/PeImports.h"

namespace vx::formats {
namespace {

using vellix::test::Bytes;

constexpr std::size_t kPeHeader = 64;
// The section lies at 0x200 in the file but at 0x1000 in memory, so the reader has to translate:
// address 0x1040 is file offset 0x240.
constexpr std::size_t kSectionData = 0x200;
constexpr std::uint32_t kSectionAddress = 0x1000;
// Within the section: the three descriptors (two DLLs and the zero one), then the tables.
constexpr std::uint32_t kFirstLookupTable = 64;
// The first lookup table has three entries, at most 24 bytes in the wide form, so it ends at 88,
// before this one.
constexpr std::uint32_t kSecondAddressTable = 96;
constexpr std::uint32_t kNames = 128;

// The signature and file header take 24 bytes, the optional header's fields before its directories
// 112 or 96, and the export directory, which comes first, 8. The import directory's address is
// thus at 208 in PE32+ and 192 in PE32.
std::size_t ImportField(bool wide) { return kPeHeader + 24 + (wide ? 112 : 96) + 8; }

// Imports "Open" by name and ordinal 7 from Vellix.dll through its lookup table, and
// "GetModuleFileNameA" from KERNEL32.dll through its address table alone.
std::vector<std::uint8_t> Image(bool wide) {
    const auto address = [](std::uint32_t within) { return kSectionAddress + within; };
    // The top bit of an entry, whose width is that of the image, tells an ordinal from the address
    // of a name.
    const std::uint64_t ordinalFlag = wide ? 1ull << 63 : 1ull << 31;
    Bytes idata;
    // A descriptor holds the lookup table, two fields left zero here, the DLL's name and the
    // address table. This one gives no address table, the next no lookup table, so each table is
    // read in turn.
    idata.U32(address(kFirstLookupTable)).U32(0).U32(0).U32(address(kNames)).U32(0);
    idata.U32(0).U32(0).U32(0).U32(address(kNames + 16)).U32(address(kSecondAddressTable));
    idata.Zeros(20);
    idata.Zeros(kFirstLookupTable - idata.Size());
    const auto entry = [&](std::uint64_t value) {
        if (wide) {
            idata.U64(value);
        } else {
            idata.U32(static_cast<std::uint32_t>(value));
        }
    };
    entry(address(kNames + 32));
    entry(ordinalFlag | 7);
    entry(0);
    idata.Zeros(kSecondAddressTable - idata.Size());
    entry(address(kNames + 40));
    entry(0);
    idata.Zeros(kNames - idata.Size());
    // Since C++17 the call to CString completes before the argument of Zeros is evaluated, so
    // Size() already counts the name: 11 bytes are written at 128 and 5 zeros bring the next name
    // to 144. Each string with its zero must fit its slot.
    idata.CString("Vellix.dll").Zeros(kNames + 16 - idata.Size());
    idata.CString("KERNEL32.dll").Zeros(kNames + 32 - idata.Size());
    // Two bytes of hint precede the name, and the lookup entry points at the hint.
    idata.U16(0).CString("Open").Zeros(kNames + 40 - idata.Size());
    // Nothing is padded after this name, so its terminating zero is the last byte of the section
    // and of the image. The NameWithoutItsZero case depends on that.
    idata.U16(12).CString("GetModuleFileNameA");
    const auto size = static_cast<std::uint32_t>(idata.Size());

    Bytes image;
    image.Raw("MZ").Zeros(0x3C - 2).U32(kPeHeader);
    image.Raw(std::string("PE\0\0", 4)).U16(wide ? 0x8664 : 0x14C).U16(1).U32(0).U32(0).U32(0);
    image.U16(wide ? 240 : 224).U16(0x2102);
    // The magic number, the zeros and the directory count fill 112 or 96 bytes; sixteen
    // directories of 8 bytes then give the 240 or 224 declared above.
    image.U16(wide ? 0x20B : 0x10B).Zeros(wide ? 106 : 90).U32(16);
    for (std::uint32_t directory = 0; directory < 16; ++directory) {
        if (directory == 1) {
            // 60 bytes are three descriptors of 20, the zero one included.
            image.U32(kSectionAddress).U32(60);
        } else {
            image.U32(0).U32(0);
        }
    }
    image.Raw(std::string(".idata\0\0", 8)).U32(size).U32(kSectionAddress).U32(size).U32(kSectionData).Zeros(16);
    // The headers end at 368 or 352, so the padding up to 0x200 is never negative.
    image.Zeros(kSectionData - image.Size()).Append(idata);
    return image.Data();
}

// The address just past the section's data, which ends the image.
std::uint32_t SectionEnd(const std::vector<std::uint8_t>& image) {
    // The data is 189 bytes long, which makes this 0x10BD.
    return kSectionAddress + static_cast<std::uint32_t>(image.size() - kSectionData);
}

void Patch32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

class PeImportsOfAWidth : public testing::TestWithParam<bool> {};

TEST_P(PeImportsOfAWidth, AreReadByNameAndOrdinalFromEitherTable) {
    const std::vector<std::uint8_t> image = Image(GetParam());
    const std::vector<PeImport> imports = Imports(PeImage(image, "Plug-In.dll"));
    // Two imports from the first DLL and one from the second; the zero entries and the zero
    // descriptor only end their lists. The assertion stops the test before the indexing below
    // could go out of range.
    ASSERT_EQ(imports.size(), 3u);
    EXPECT_EQ(imports[0].module, "Vellix.dll");
    EXPECT_EQ(imports[0].name, "Open");
    EXPECT_EQ(imports[1].module, "Vellix.dll");
    // An import by ordinal is told by its empty name.
    EXPECT_EQ(imports[1].name, "");
    EXPECT_EQ(imports[1].ordinal, 7u);
    EXPECT_EQ(imports[2].module, "KERNEL32.dll");
    EXPECT_EQ(imports[2].name, "GetModuleFileNameA");
}

INSTANTIATE_TEST_SUITE_P(Widths, PeImportsOfAWidth, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& row) { return row.param ? "Pe32Plus" : "Pe32"; });

TEST(PeImports, AnImageWithoutAnImportDirectoryImportsNothing) {
    std::vector<std::uint8_t> image = Image(false);
    // Only the address is cleared and the size stays 60, so a zero address alone has to mean that
    // there is no directory.
    Patch32(image, ImportField(false), 0);
    EXPECT_TRUE(Imports(PeImage(image, "Plug-In.dll")).empty());
}

struct BrokenImage {
    std::string name;
    std::function<void(std::vector<std::uint8_t>&)> breakIt;
    std::string expected;  // a part of the message, with the offset
};

// All offsets are those of the PE32 image. The cut descriptor has 10 of its 20 bytes left before
// the section's end, and the cut lookup entry 2 of its 4. Offset 12 in the section is the first
// descriptor's name field, and offset 0 its lookup table. The value 0x5000 has its top bit clear,
// so it is still read as the address of a name.
const BrokenImage kBroken[] = {
    {"DirectoryOutsideTheSections", [](auto& image) { Patch32(image, ImportField(false), 0x9000); },
     "offset " + std::to_string(ImportField(false)) +
         ": expected the import directory at address 0x9000 inside a section of the image"},
    {"DescriptorCutByTheSectionsEnd", [](auto& image) { Patch32(image, ImportField(false), SectionEnd(image) - 10); },
     "expected an import descriptor or the zero descriptor that ends them"},
    {"DllNameOutsideTheSections", [](auto& image) { Patch32(image, kSectionData + 12, 0x7000); },
     "offset " + std::to_string(kSectionData + 12) +
         ": expected the name of an imported DLL at address 0x7000 inside a section of the image"},
    {"LookupTableCutByTheSectionsEnd", [](auto& image) { Patch32(image, kSectionData, SectionEnd(image) - 2); },
     "an import lookup entry of Vellix.dll"},
    {"HintAndNameOutsideTheSections", [](auto& image) { Patch32(image, kSectionData + kFirstLookupTable, 0x5000); },
     "offset " + std::to_string(kSectionData + kFirstLookupTable) +
         ": expected the name of an import from Vellix.dll at address 0x5000"},
    {"NameWithoutItsZero", [](auto& image) { image.back() = 'x'; },
     "expected the name of an import from KERNEL32.dll: no terminating zero byte"},
};

class PeImportsBroken : public testing::TestWithParam<BrokenImage> {};

TEST_P(PeImportsBroken, IsRefusedNamingTheOffsetAndWhatWasExpected) {
    std::vector<std::uint8_t> image = Image(false);
    GetParam().breakIt(image);
    try {
        Imports(PeImage(image, "Plug-In.dll"));
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        const std::string message = error.what();
        // The file's name is checked here for every case, because the expected texts hold only a
        // part of the message and some leave out the offset.
        EXPECT_TRUE(message.starts_with("Plug-In.dll, offset ")) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PeImportsBroken, testing::ValuesIn(kBroken), vxtest::CaseName());

}  // namespace
}  // namespace vx::formats
