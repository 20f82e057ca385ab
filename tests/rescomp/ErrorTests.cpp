/*
 * Feeds faulty YAML sources and ID headers to the compiler and checks that each error names the
 * right place and cause. The YAML rows go through ReadSource and LinkResources with one symbol
 * table filled from the real Corvalle headers, and the header rows go through ReadHeaderText with
 * a new table each. Both expect a CompileError whose text starts with name, line and column.
 * Separate tests cover a duplicate across two sources and header lines that must be accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "CompiledResources.h"
#include "vxrc/CompileError.h"
#include "vxrc/ResourceSet.h"
#include "vxrc/SourceReader.h"
#include "vxrc/SymbolTable.h"

namespace rescomp_test {
namespace {

// One faulty source and the error it must give. The name becomes part of the test's name, so it
// has to be unique and consist of letters, digits and underscores.
struct ErrorCase {
    std::string name;
    std::string source;
    std::string where;  // line:column in "case.yaml"
    // A part of the message is enough, such as "character U+0081"; the place is compared
    // separately.
    std::string message;

    friend void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }
};

// The first four lines of a view, to put faulty blocks into from line 5 on.
const std::string kViewHead =
    "- view:\n"
    "    id: 1201\n"
    "    root:\n"
    "      class: kKeepOptionsPanelWidgetBoss\n";

const ErrorCase kErrorCases[] = {
    {"UnknownSymbol", "- class-description: { id: 1, name: x, class: kCorvalle, parent: kNoSuchBoss, bindings: [] }\n",
     "1:66", "unknown symbol 'kNoSuchBoss'"},
    {"UnknownSymbolDeepInAView",
     kViewHead + "      children:\n        - class: kButtonWidgetBoss\n"
                 "          control: { widget: kNoSuchWidgetID, rsrc: 0, frame: [0, 0, 1, 1], plugin: 0, binding: 0,\n"
                 "                     visible: 1, enable: 1 }\n",
     "7:30", "unknown symbol 'kNoSuchWidgetID'"},
    {"NumberWhereASequenceBelongs",
     kViewHead + "      control: { widget: 1, rsrc: 0, frame: 3, plugin: 0, binding: 0, visible: 1, enable: 1 }\n",
     "5:45", "expected a sequence of 4, found '3'"},
    {"FrameOfThreeEdges",
     kViewHead +
         "      control: { widget: 1, rsrc: 0, frame: [0, 0, 1], plugin: 0, binding: 0, visible: 1, enable: 1 }\n",
     "5:45", "expected 4 items, found 3"},
    {"MapWhereASequenceBelongs", "- class-description: { id: 1, name: x, class: 1, parent: 0, bindings: { a: 1 } }\n",
     "1:71", "expected a sequence, found a map"},
    {"WordWhereANumberBelongs",
     "- plugin-version: { id: 1, leading: 1, plugin: 1, first: [1, 5], second: [1, 5], zero: 0, build: 3 builds,\n"
     "                    name: x, trailing-zeros: 5 }\n",
     "1:98", "expected a number or a symbol, found '3 builds'"},
    {"NumberTooWideForTheField", kViewHead + "      button-kind: 70000\n", "5:20", "'70000' does not fit in 16 bits"},
    {"NegativeUnsignedNumber", "- id-list: { id: 1, ids: [-1] }\n", "1:27", "'-1' does not fit in 32 bits"},
    {"TextOutsideCodePage1252", kViewHead + "      text: \"Snow \xE2\x98\x83\"\n", "5:13",
     "character U+2603 of 'Snow \xE2\x98\x83' is not in code page 1252"},
    {"CodePage1252GapIsNotRepresentable", kViewHead + "      text: \"\\u0081\"\n", "5:13", "character U+0081"},
    {"MalformedUtf8", kViewHead + "      text: \"\xC3\x28\"\n", "5:13", "not valid UTF-8"},
    {"TrailingZerosOtherThanReadersExpect",
     "- dependency: { id: 1, plugin: 1, name: Scrivel, version: [1, 5], trailing-zeros: 5 }\n", "1:83",
     "the record ends with 6 zero bytes, not 5"},
    {"ZeroCharacterInAName",
     "- dependency: { id: 1, plugin: 1, name: \"a\\0b\", version: [1, 5], trailing-zeros: 6 }\n", "1:41",
     "zero character"},
    {"DuplicateResourceNamesBothPlaces",
     "- id-list: { id: 7, ids: [] }\n- id-list: { id: kCorvallePluginID, ids: [] }\n"
     "- id-list: { id: 7, ids: [] }\n",
     "3:3", "resource type 505 ID 7 is already defined at case.yaml:1:3"},
    {"ChildrenNotASequence", kViewHead + "      children: { class: 1 }\n", "5:17", "expected a sequence, found a map"},
    {"ChildNotAWidget", kViewHead + "      children:\n        - kButtonWidgetBoss\n", "6:11",
     "expected a map, found 'kButtonWidgetBoss'"},
    {"EmptyChild", kViewHead + "      children:\n        -\n", "6:9", "expected a map, found nothing"},
    {"ChildWithoutClass", kViewHead + "      children:\n        - text: \"OK\"\n", "6:11", "missing field 'class'"},
    {"UnknownBlock", kViewHead + "      children:\n        - class: 1\n          colour: 3\n", "7:11",
     "unknown block 'colour'"},
    {"SourceRecordInAChild",
     kViewHead + "      children:\n        - class: 1\n          source-record: { file: case.yaml, line: 1 }\n", "7:11",
     "a source record must be the first block of the root widget"},
    {"SourceRecordAfterAnotherBlock",
     kViewHead + "      text: \"\"\n      source-record: { file: case.yaml, line: 1 }\n", "6:7",
     "a source record must be the first block of the root widget"},
    {"SourceRecordNamingAnotherFile", kViewHead + "      source-record: { file: views/Other.yaml, line: 26 }\n", "5:30",
     "names 'views/Other.yaml', which is not the relative path of this file"},
    {"MissingField", "- class-description: { id: 1, name: x, class: 1, bindings: [] }\n", "1:22",
     "missing field 'parent'"},
    {"MissingResourceID", "- id-list: { ids: [] }\n", "1:12", "missing field 'id'"},
    {"EmptyFieldReportedAtItsKey", "- id-list:\n    id: 1\n    ids:\n", "3:5", "expected a sequence, found nothing"},
    {"MisspelledField",
     "- class-description:\n    { id: 1, name: x, class: 1, parent: 0,\n"
     "      bindings: [{ interface: 1, implementaton: 2 }] }\n",
     "3:34", "unknown field 'implementaton'"},
    {"KeyWrittenTwice", "- id-list: { id: 1, ids: [], id: 2 }\n", "1:30",
     "key 'id' is written twice; first at case.yaml:1:14"},
    {"UnknownResourceKind", "- bitmap: { id: 1 }\n", "1:3", "unknown resource kind 'bitmap'"},
    {"TwoResourcesInOneItem", "- id-list: { id: 1, ids: [] }\n  id-list2: {}\n", "1:3", "expected one resource"},
    {"UnknownTypedValue", kViewHead + "      edit-box: [{ u64: 1 }]\n", "5:20", "unknown value type 'u64'"},
    {"EditBoxDataShorterThanReadersExpect", kViewHead + "      edit-box: [{ u32: 0 }, { double: 1.0 }]\n", "5:17",
     "the edit-box data holds 12 bytes, expected 26"},
    {"EditBoxDataLongerThanReadersExpect",
     kViewHead + "      edit-box: [{ u32: 0 }, { double: 1.0 }, { double: 2.0 }, { zeros: 7 }]\n", "5:17",
     "the edit-box data holds 27 bytes, expected 26"},
    {"LocaleIndexNamingAMissingResource",
     "- locale-index: { id: 1500, type: kStringTableResourceType, entries: [{ locale: 1, resource: 1502 }] }\n", "1:94",
     "resource type 504 ID 1502 is defined by no source"},
    {"YamlSyntax", "- id-list: { id: 1, ids: [1, 2 }\n", "1:32", "illegal flow end"},
    {"NotAListOfResources", "id-list: { id: 1 }\n", "1:1", "expected a sequence, found a map"},
};

// The symbol table is static so that the headers are read once for the suite and not once for each
// row. All rows share it, so a test must not add symbols to it.
class SourceError : public testing::TestWithParam<ErrorCase> {
protected:
    static void SetUpTestSuite() {
        for (const auto& header : CorvalleHeaders()) fSymbols.ReadHeader(header);
    }
    static vxrc::SymbolTable fSymbols;
};

vxrc::SymbolTable SourceError::fSymbols;

TEST_P(SourceError, NamesFileLineAndColumn) {
    const ErrorCase& error = GetParam();
    try {
        // Both stages are inside the try, so a row may fail while its source is read or while the
        // resources are linked. An exception of another type is not caught here, and GoogleTest
        // reports it as a failure.
        vxrc::LinkResources(vxrc::ReadSource("case.yaml", error.source, fSymbols));
        FAIL() << "compiled without error";
    } catch (const vxrc::CompileError& thrown) {
        const std::string message = thrown.what();
        // The ": " after the place matters: without it an expected 1:6 would also match 1:66.
        EXPECT_TRUE(message.starts_with("case.yaml:" + error.where + ": ")) << message;
        EXPECT_NE(message.find(error.message), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SourceError, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& test) { return test.param.name; });

// Both sources are read outside the try, so the duplicate has to be found by LinkResources, which
// sees the resources of the two together.
TEST(SourceErrors, DuplicateAcrossSourcesNamesTheEarlierFile) {
    vxrc::SymbolTable symbols;
    for (const auto& header : CorvalleHeaders()) symbols.ReadHeader(header);
    auto resources = vxrc::ReadSource("a.yaml", "- id-list: { id: 9, ids: [] }\n", symbols);
    auto later = vxrc::ReadSource("b.yaml", "\n- id-list: { id: 9, ids: [1] }\n", symbols);
    // The order decides the message: the resource that comes later in the list is reported, and
    // the earlier one is cited as already defined.
    resources.insert(resources.end(), later.begin(), later.end());
    try {
        vxrc::LinkResources(resources);
        FAIL() << "linked without error";
    } catch (const vxrc::CompileError& thrown) {
        EXPECT_STREQ(thrown.what(), "b.yaml:2:3: resource type 505 ID 9 is already defined at a.yaml:1:3");
    }
}

// Unlike ErrorCase, this holds the complete message, which is compared from beginning to end.
struct HeaderCase {
    const char* name;
    const char* text;
    const char* what;

    friend void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }
};

// A contradiction is reported at the constant's name, column 26 in the first row, with both values
// in decimal: 0x11 is 17 and 0x10 is 16. A bad literal is reported at the literal itself. The last
// row is reported at the start of its line, because the declaration as a whole does not have the
// expected form.
const HeaderCase kHeaderCases[] = {
    {"ConflictingValues", "inline constexpr ClassID kA = 0x10;\n// note\ninline constexpr ClassID kA = 0x11;\n",
     "ids.h:3:26: kA = 17 contradicts kA = 16 at ids.h:1:26"},
    {"OctalLookingLiteral", "inline constexpr ResourceID kR = 0755;\n",
     "ids.h:1:34: '0755' is not a decimal or 0x literal of at most 32 bits"},
    {"LiteralWithSuffix", "  inline constexpr std::uint32_t kP = 0x4E00u;\n",
     "ids.h:1:39: '0x4E00u' is not a decimal or 0x literal of at most 32 bits"},
    {"WiderThan32Bits", "inline constexpr ClassID kW = 0x100000000;\n",
     "ids.h:1:31: '0x100000000' is not a decimal or 0x literal of at most 32 bits"},
    {"ExpressionInPlaceOfALiteral", "\ninline constexpr ClassID kE = kA + 1;\n",
     "ids.h:2:1: expected 'inline constexpr <Type> <kName> = <literal>;'"},
};

class HeaderError : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderError, NamesFileLineAndColumn) {
    // A new table for each row keeps the constants of one row from contradicting those of another.
    vxrc::SymbolTable symbols;
    try {
        symbols.ReadHeaderText("ids.h", GetParam().text);
        FAIL() << "read without error";
    } catch (const vxrc::CompileError& thrown) {
        EXPECT_STREQ(thrown.what(), GetParam().what);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderError, testing::ValuesIn(kHeaderCases),
                         [](const testing::TestParamInfo<HeaderCase>& test) { return test.param.name; });

TEST(Headers, SameValueTwiceAndOtherLinesAreAccepted) {
    vxrc::SymbolTable symbols;
    symbols.ReadHeaderText("a.h",
                           "#pragma once\n"
                           "constexpr bool16 ToBool16(bool value) { return value ? kTrue16 : kFalse16; }\n"
                           "inline constexpr std::uint32_t kPrefix = 0x4E00;  // the plug-in's range\r\n"
                           "inline constexpr PluginID kPlugIn = 19969;\n");
    symbols.ReadHeaderText("b.h", "inline constexpr std::uint32_t kPrefix = 0x4E00;\n");
    EXPECT_EQ(symbols.Find("kPrefix"), 0x4E00u);
    // Decimal 19969 is 0x4E01, so both ways of writing a literal are covered.
    EXPECT_EQ(symbols.Find("kPlugIn"), 0x4E01u);
    EXPECT_EQ(symbols.Find("ToBool16"), std::nullopt);
}

}  // namespace
}  // namespace rescomp_test
