/*
 * Compares the small fixed records of the two plug-ins, and their Windows version resources, with
 * bytes written out by hand. The parameterized tests run once for Corvalle and once for Scrivel,
 * with the differing values taken from kPlugIns. The last test compiles a version resource from
 * inline YAML instead, to reach a padding case that the plug-ins' own strings do not produce.
 */
#include <gtest/gtest.h>

#include <string>

#include "CompiledResources.h"
#include "ExpectedBytes.h"
#include "vxrc/SourceReader.h"
#include "vxrc/SymbolTable.h"

namespace rescomp_test {
namespace {

struct PlugInRow {
    // A function rather than a reference, so that the container is fetched while a test runs and
    // not during static initialization of the table.
    const Container& (*container)();
    std::string name;
    std::uint32_t pluginID;
    // 0x0091 is build 0 in the high 16 bits and revision 145 in the low 16 bits.
    std::uint32_t fileVersionLow;  // build and revision of the file version
    std::string fileVersionText;
    friend void PrintTo(const PlugInRow& row, std::ostream* out) { *out << row.name; }
};

const PlugInRow kPlugIns[] = {
    {Corvalle, "Corvalle", 0x4E01, 0x0091, "1.0"},
    {Scrivel, "Scrivel", 0x2801, 0x0000, "1.5"},
};

class PlugInRecords : public testing::TestWithParam<PlugInRow> {};

TEST_P(PlugInRecords, VersionRecordIsPackedWithFiveTrailingZeros) {
    const PlugInRow& row = GetParam();
    // Nothing here is aligned: the name follows eight 32-bit values directly and the zeros follow
    // its terminator. Corvalle gives 32 + 9 + 5 = 46 bytes, Scrivel 45.
    const Bytes expected =
        Bytes().U32(1).U32(row.pluginID).U32(1).U32(5).U32(1).U32(5).U32(0).U32(307).CString(row.name).Zeros(5);
    EXPECT_TRUE(SameBytes(row.container().Resource(119, 1), expected));
}

// Every length below is counted by hand: each node's key and value start at a multiple of 4.
TEST_P(PlugInRecords, VersionResourceIsLaidOutAsWindowsStoresIt) {
    const PlugInRow& row = GetParam();
    Bytes expected;
    // The root is 40 bytes of header, key and padding, 52 of fixed data, 144 of StringFileInfo and
    // 68 of VarFileInfo, 304 in all.
    expected.U16(304).U16(52).U16(0).Utf16("VS_VERSION_INFO").Zeros(2);
    expected.U32(0xFEEF04BD).U32(0x00010000);
    expected.U32(0x00010005).U32(row.fileVersionLow).U32(0x00010005).U32(0);
    expected.U32(0x3F).U32(0).U32(0x40004).U32(1).U32(0).U32(0).U32(0);
    expected.U16(144).U16(0).U16(1).Utf16("StringFileInfo");
    expected.U16(108).U16(0).U16(1).Utf16("040904B0");
    // The second number counts characters with the terminator, so "1.0" gives 4. The node is 6 +
    // 24 + 2 + 8 = 40 bytes.
    expected.U16(40).U16(4).U16(1).Utf16("FileVersion").Zeros(2).Utf16(row.fileVersionText);
    expected.U16(44).U16(4).U16(1).Utf16("ProductVersion").Utf16("1.5");
    expected.U16(68).U16(0).U16(1).Utf16("VarFileInfo").Zeros(2);
    // This value is binary (third number 0), so its length of 4 is in bytes: one language and one
    // code page, the same pair that the key "040904B0" spells in hex.
    expected.U16(36).U16(4).U16(0).Utf16("Translation").Zeros(2).U16(0x0409).U16(0x04B0);
    ASSERT_EQ(expected.Size(), 304u);
    EXPECT_TRUE(SameBytes(row.container().Resource(16, 1), expected));
}

INSTANTIATE_TEST_SUITE_P(Both, PlugInRecords, testing::ValuesIn(kPlugIns),
                         [](const testing::TestParamInfo<PlugInRow>& test) { return test.param.name; });

TEST(CorvalleRecords, DependencyNamesScrivelOneFiveWithSixTrailingZeros) {
    const Bytes expected = Bytes().U32(0x2801).CString("Scrivel").U32(1).U32(5).Zeros(6);
    EXPECT_TRUE(SameBytes(Corvalle().Resource(117, 1), expected));
}

TEST(CorvalleRecords, HookIDListHoldsScrivelsTwoIDs) {
    EXPECT_TRUE(SameBytes(Corvalle().Resource(505, 1400), Bytes().U32(2).U32(0x5B08).U32(0x9008)));
}

// "1.50" ends its String node 2 bytes short of a multiple of 4: the node's length leaves the
// padding out, the lengths of the string table and of StringFileInfo take it in.
TEST(VersionResourceLayout, PaddingAfterAnUnalignedLastStringBelongsToItsParents) {
    vxrc::SymbolTable symbols;
    for (const auto& header : CorvalleHeaders()) symbols.ReadHeader(header);
    const auto resources =
        vxrc::ReadSource("v.yaml",
                         "- version-info:\n"
                         "    { id: 1, file-version: [1, 5, 0, 145], product-version: [1, 5, 0, 0],\n"
                         "      flags-mask: 0x3F, flags: 0, os: 0x40004, file-type: 1, file-subtype: 0,\n"
                         "      translation: { language: 0x0409, code-page: 1200 },\n"
                         "      strings: { FileVersion: \"1.50\" } }\n",
                         symbols);
    ASSERT_EQ(resources.size(), 1u);
    Bytes expected;
    expected.U16(264).U16(52).U16(0).Utf16("VS_VERSION_INFO").Zeros(2);
    expected.U32(0xFEEF04BD).U32(0x00010000).U32(0x00010005).U32(0x91).U32(0x00010005).U32(0);
    expected.U32(0x3F).U32(0).U32(0x40004).U32(1).U32(0).U32(0).U32(0);
    expected.U16(104).U16(0).U16(1).Utf16("StringFileInfo");
    expected.U16(68).U16(0).U16(1).Utf16("040904B0");
    // Five characters with the terminator make 10 bytes, so the node is 32 + 10 = 42 long. The 2
    // bytes after it raise the string table to 24 + 44 = 68 and StringFileInfo to 36 + 68 = 104.
    expected.U16(42).U16(5).U16(1).Utf16("FileVersion").Zeros(2).Utf16("1.50").Zeros(2);
    expected.U16(68).U16(0).U16(1).Utf16("VarFileInfo").Zeros(2);
    expected.U16(36).U16(4).U16(0).Utf16("Translation").Zeros(2).U16(0x0409).U16(0x04B0);
    EXPECT_TRUE(SameBytes(resources.front().data, expected));
}

}  // namespace
}  // namespace rescomp_test
