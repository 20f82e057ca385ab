/*
 * Builds resource records byte by byte and runs the record parsers over them. The builder
 * functions supply valid bytes for two uses: tests that compare the decoded fields, and a table
 * whose test cuts the same bytes at each length and then adds one byte. A second table holds
 * records with one wrong spot and the message that must name it. Errors are expected as
 * ResourceError, with the resource and the offset in the text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "resources/IDList.h"
#include "resources/LocaleIndex.h"
#include "resources/Records.h"
#include "resources/StringTable.h"
#include "support/Bytes.h"
#include "support/CaseName.h"

namespace vellix::test {
namespace {

const std::string kFile = "/x/Corvalle.so";

// Callers keep the Bytes alive until the parse is done, so the data stays valid however the entry
// holds it.
ResourceEntry Entry(std::uint32_t type, std::uint32_t id, const Bytes& bytes) {
    return {type, id, 0x0409, bytes.Data()};
}

// The name with its zero takes 26 bytes, then come class and parent ID and pairs of interface and
// implementation ID. The last 0 stands where the next interface ID would be and ends the list, so
// 0 cannot serve as an interface ID.
Bytes ObserverClass() {
    return Bytes()
        .CString("kKeepTogetherObserverBoss")
        .U32(0x4E0B)
        .U32(0x068B)
        .U32(0x011A)
        .U32(0x4E0B)
        .U32(0x2801)
        .U32(0x2801)
        .U32(0);
}
Bytes UnnamedClass() { return Bytes().U8(0).U32(0x4E05).U32(0x2809).U32(0); }
// Eight 32-bit values, the name with its zero, then five zero bytes: 32 + 9 + 5 = 46 bytes.
Bytes VersionRecord() {
    return Bytes().U32(1).U32(0x4E01).U32(1).U32(5).U32(1).U32(5).U32(0).U32(307).CString("Corvalle").Zeros(5);
}
Bytes Dependency() { return Bytes().U32(0x2801).CString("Scrivel").U32(1).U32(5).Zeros(6); }
Bytes IDList() { return Bytes().U32(2).U32(0x5B08).U32(0x9008); }
Bytes ViewIndex() { return Bytes().U32(501).U32(3).U32(1).U32(1101).U32(5).U32(1103).U32(11).U32(1103); }
// The text is in Windows-1252, where 0x92 is the curly apostrophe U+2019 and 0xF9 is U+00F9. Read
// as Latin-1, 0x92 would be a control character, so this string tells the two encodings apart. The
// count 2 is of pairs, not of strings.
Bytes FrenchTable() {
    return Bytes()
        .U32(4)
        .U32(0)
        .U32(2)
        .Stored("Anywhere")
        .Stored("N\x92importe o\xF9")
        .Stored("In Next Frame")
        .Stored("Prochain bloc");
}

TEST(ClassDescription, ReadsNameIDsAndBindings) {
    const Bytes bytes = ObserverClass();
    const ClassDescription description = ParseClassDescription(Entry(100, 4, bytes), kFile);
    EXPECT_EQ(description.name, "kKeepTogetherObserverBoss");
    EXPECT_EQ(description.classID, 0x4E0Bu);
    EXPECT_EQ(description.parent, 0x068Bu);
    EXPECT_EQ(description.bindings, (std::vector<ClassBinding>{{0x011A, 0x4E0B}, {0x2801, 0x2801}}));
}

// The smallest class record: one zero byte for the empty name, 4 bytes each for class and parent,
// and the closing 0 at once.
TEST(ClassDescription, UnnamedClassWithoutBindingsIsThirteenBytes) {
    const Bytes bytes = UnnamedClass();
    ASSERT_EQ(bytes.Size(), 13u);
    const ClassDescription description = ParseClassDescription(Entry(100, 8, bytes), kFile);
    EXPECT_EQ(description.name, "");
    EXPECT_EQ(description.classID, 0x4E05u);
    EXPECT_EQ(description.parent, 0x2809u);
    EXPECT_TRUE(description.bindings.empty());
}

TEST(PlugInRecords, ReadTheVersionAndTheDependency) {
    const Bytes versionBytes = VersionRecord();
    const PlugInVersionRecord version = ParsePlugInVersion(Entry(119, 1, versionBytes), kFile);
    EXPECT_EQ(version.leading, 1u);
    EXPECT_EQ(version.plugInID, 0x4E01);
    EXPECT_EQ(version.majorVersion, 1u);
    EXPECT_EQ(version.minorVersion, 5u);
    EXPECT_EQ(version.secondMajor, 1u);
    EXPECT_EQ(version.secondMinor, 5u);
    EXPECT_EQ(version.zeroValue, 0u);
    EXPECT_EQ(version.buildValue, 307u);
    EXPECT_EQ(version.name, "Corvalle");

    const Bytes dependencyBytes = Dependency();
    const DependencyRecord dependency = ParseDependency(Entry(117, 1, dependencyBytes), kFile);
    EXPECT_EQ(dependency.plugInID, 0x2801);
    EXPECT_EQ(dependency.name, "Scrivel");
    EXPECT_EQ(dependency.majorVersion, 1u);
    EXPECT_EQ(dependency.minorVersion, 5u);
}

TEST(IDList, ReadsTheCountedIDs) {
    const Bytes bytes = IDList();
    EXPECT_EQ(ParseIDList(Entry(505, 1400, bytes), kFile), (std::vector<std::uint32_t>{0x5B08, 0x9008}));
}

TEST(LocaleIndex, ReadsEntriesAndFindsTheResourceOfALocale) {
    const Bytes bytes = ViewIndex();
    const LocaleIndex index = ParseLocaleIndex(Entry(503, 1100, bytes), kFile);
    EXPECT_EQ(index.indexedType, 501u);
    ASSERT_EQ(index.entries.size(), 3u);
    EXPECT_EQ(index.entries[1].locale, 5u);
    EXPECT_EQ(index.entries[1].resourceID, 1103u);
    EXPECT_EQ(index.ResourceFor(1), 1101u);
    EXPECT_EQ(index.ResourceFor(11), 1103u);
    // Locale 2 lies between the entries 1 and 5 and gets no result, not that of a neighbour.
    EXPECT_EQ(index.ResourceFor(2), std::nullopt);
}

TEST(StringTable, ReadsPairsAsUnicode) {
    const Bytes bytes = FrenchTable();
    const StringTable table = ParseStringTable(Entry(504, 1504, bytes), kFile);
    EXPECT_EQ(table.locale, 4u);
    EXPECT_EQ(table.secondHeaderValue, 0u);
    ASSERT_EQ(table.pairs.size(), 2u);
    EXPECT_EQ(table.pairs[0].key.ToUTF8(), "Anywhere");
    EXPECT_EQ(table.pairs[0].translation.GetText(), u"N\u2019importe o\u00F9");
    EXPECT_EQ(table.pairs[1].translation.ToUTF8(), "Prochain bloc");

    // A count of 0 is valid: the 12 header bytes alone make a table.
    const Bytes empty = Bytes().U32(1).U32(0).U32(0);
    EXPECT_TRUE(ParseStringTable(Entry(504, 1601, empty), kFile).pairs.empty());
}

// Every parser consumes exactly the resource's bytes: each shorter prefix and one byte
// more are refused, with a message that names the resource.
struct Record {
    const char* name;
    std::uint32_t type;
    Bytes good;
    // Drops the parsed value, so that parsers with different return types fit one function type.
    std::function<void(const ResourceEntry&)> parse;
};

const Record kRecords[] = {
    {"ClassDescription", 100, ObserverClass(), [](const ResourceEntry& e) { ParseClassDescription(e, kFile); }},
    {"UnnamedClass", 100, UnnamedClass(), [](const ResourceEntry& e) { ParseClassDescription(e, kFile); }},
    {"PlugInVersion", 119, VersionRecord(), [](const ResourceEntry& e) { ParsePlugInVersion(e, kFile); }},
    {"Dependency", 117, Dependency(), [](const ResourceEntry& e) { ParseDependency(e, kFile); }},
    {"IDList", 505, IDList(), [](const ResourceEntry& e) { ParseIDList(e, kFile); }},
    {"LocaleIndex", 503, ViewIndex(), [](const ResourceEntry& e) { ParseLocaleIndex(e, kFile); }},
    {"StringTable", 504, FrenchTable(), [](const ResourceEntry& e) { ParseStringTable(e, kFile); }},
};

class RecordBytes : public testing::TestWithParam<Record> {};

TEST_P(RecordBytes, RefusesEveryTruncationAndTrailingBytes) {
    const Record& record = GetParam();
    const std::string name = "type " + std::to_string(record.type) + " ID 7 in " + kFile + ", offset ";
    EXPECT_NO_THROW(record.parse(Entry(record.type, 7, record.good)));
    // Starts with the empty resource and stops before the full size, which makes 13 cuts for the
    // unnamed class. A cut among the trailing zeros of a version record must fail like a cut
    // inside a number.
    for (std::size_t size = 0; size < record.good.Size(); ++size) {
        Bytes cut;
        cut.Append(std::span(record.good.Data()).first(size));
        try {
            record.parse(Entry(record.type, 7, cut));
            // Unlike FAIL, this lets the loop go on, so one run reports each length that was
            // wrongly accepted.
            ADD_FAILURE() << "accepted the first " << size << " bytes";
        } catch (const ResourceError& error) {
            // rfind at position 0 matches at the start alone, so the message must begin with text
            // such as "type 100 ID 7 in /x/Corvalle.so, offset ".
            EXPECT_EQ(std::string(error.what()).rfind(name, 0), 0u) << error.what();
        }
    }
    Bytes longer = record.good;
    // The extra byte is 0, so in the version and dependency records it looks like one more
    // trailing zero, and it must be refused all the same.
    longer.U8(0);
    try {
        record.parse(Entry(record.type, 7, longer));
        ADD_FAILURE() << "accepted a trailing byte";
    } catch (const ResourceError& error) {
        EXPECT_NE(std::string(error.what()).find("expected the end of"), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Records, RecordBytes, testing::ValuesIn(kRecords), vxtest::CaseName());

struct BadRecord {
    const char* name;
    std::function<void()> parse;
    const char* message;
};

// Binds a parser to its input for a later call without arguments. The capture by value gives the
// result its own copy of the bytes, since the Bytes temporaries in the table are gone when the
// test runs.
template <typename Parser>
std::function<void()> Parsing(Parser parser, std::uint32_t type, Bytes bytes) {
    return [=] { parser(Entry(type, 7, bytes), kFile); };
}

// A field cut short is reported at its start, a wrong byte at its own position: in the version
// record the numbers take 32 bytes and "C" with its zero 2, so after four zeros the wrong byte is
// at 38. Counts are checked against the remaining bytes before entries are read; 0x40000000
// entries of 8 bytes make 2^33, which is 0 in 32 bits and would pass a narrow check. The wrong
// marker is at 12 + 7 = 19, after the header and the 7 bytes of "a".
const BadRecord kBadRecords[] = {
    {"class name without terminator", Parsing(ParseClassDescription, 100, Bytes().Raw("kKeep")),
     "offset 0: expected the class name: no terminating zero byte"},
    {"class cut in the parent", Parsing(ParseClassDescription, 100, Bytes().U8(0).U32(0x4E05).U16(0x2809)),
     "offset 5: expected 4 bytes of the parent class ID, 2 remain"},
    {"bindings without the closing 0", Parsing(ParseClassDescription, 100, Bytes().U8(0).U32(1).U32(0)),
     "offset 9: expected 4 bytes of an interface ID or the 0 that ends the bindings, 0 remain"},
    {"binding without implementation", Parsing(ParseClassDescription, 100, Bytes().U8(0).U32(1).U32(0).U32(0x011A)),
     "offset 13: expected 4 bytes of the implementation ID of interface 0x011A, 0 remain"},
    {"class with a byte after the closing 0", Parsing(ParseClassDescription, 100, UnnamedClass().U8(0)),
     "offset 13: expected the end of the class description, 1 byte remains"},
    {"version record with nonzero trailing byte",
     Parsing(ParsePlugInVersion, 119,
             Bytes().U32(1).U32(0x4E01).U32(1).U32(5).U32(1).U32(5).U32(0).U32(307).CString("C").Zeros(4).U8(1)),
     "offset 38: expected 5 zero bytes of the trailing bytes, found 0x01"},
    {"dependency with five trailing bytes",
     Parsing(ParseDependency, 117, Bytes().U32(0x2801).U8(0).U32(1).U32(5).Zeros(5)),
     "offset 13: expected 6 bytes of the trailing bytes, 5 remain"},
    {"dependency with nonzero trailing byte",
     Parsing(ParseDependency, 117, Bytes().U32(0x2801).U8(0).U32(1).U32(5).Zeros(5).U8(7)),
     "offset 18: expected 6 zero bytes of the trailing bytes, found 0x07"},
    {"ID list longer than its data", Parsing(ParseIDList, 505, Bytes().U32(3).U32(1).U32(2)),
     "offset 4: expected 3 IDs of 4 bytes, 8 bytes remain"},
    {"locale index longer than its data", Parsing(ParseLocaleIndex, 503, Bytes().U32(501).U32(0x40000000).U32(1)),
     "offset 8: expected 1073741824 entries of 8 bytes, 4 bytes remain"},
    {"string table count larger than its data",
     Parsing(ParseStringTable, 504, Bytes().U32(1).U32(0).U32(0xFFFFFFFF).Stored("a").Stored("b")),
     "offset 12: expected 4294967295 pairs of at least 12 bytes, 14 bytes remain"},
    {"string table translation with a wrong marker",
     Parsing(ParseStringTable, 504, Bytes().U32(1).U32(0).U32(1).Stored("a").U32(0).U16(0)),
     "offset 19: expected stored-string marker 1 of the translation of key 1, found 0x0000"},
};

class BadRecordBytes : public testing::TestWithParam<BadRecord> {};

TEST_P(BadRecordBytes, AreRefusedWithTheirOwnMessage) {
    try {
        GetParam().parse();
        FAIL() << "accepted: " << GetParam().name;
    } catch (const ResourceError& error) {
        // The expected texts include the offset, so the right complaint at the wrong position
        // fails too.
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, BadRecordBytes, testing::ValuesIn(kBadRecords), vxtest::CaseName());

}  // namespace
}  // namespace vellix::test
