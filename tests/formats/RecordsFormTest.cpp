// The records of the format layer: what each writer writes its reader reads back whole,
// the bytes of two records against bytes written out by hand, and names the writer
// cannot store.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "vx/formats/FormatError.h"
#include "vx/formats/Records.h"

namespace vx::formats {
namespace {

// Hands the written bytes straight to the reading function. Those bytes are destroyed on return,
// so the returned record must own everything it holds.
template <typename Record, typename Write, typename Read>
Record RoundTrip(const Record& record, Write write, Read read) {
    ByteWriter out;
    write(out, record);
    const std::vector<std::uint8_t> bytes = out.Take();
    ByteReader reader(bytes, "type 100 ID 1");
    return read(reader);
}

TEST(RecordsForm, EachRecordReadsBackAsItWasWritten) {
    // Two bindings, so an error in the size of one pair would shift the second.
    const ClassDescription description{
        "kKeepTogetherObserverBoss", 0x4E0B, 0x068B, {{0x011A, 0x4E0B}, {0x2801, 0x2801}}};
    const ClassDescription read = RoundTrip(description, WriteClassDescription, ReadClassDescription);
    EXPECT_EQ(read.name, description.name);
    EXPECT_EQ(read.classID, description.classID);
    EXPECT_EQ(read.parent, description.parent);
    EXPECT_EQ(read.bindings, description.bindings);

    const PlugInVersionRecord version{1, 0x4E01, 1, 5, 1, 5, 0, 307, "Corvalle"};
    const PlugInVersionRecord versionRead = RoundTrip(version, WritePlugInVersion, ReadPlugInVersion);
    EXPECT_EQ(versionRead.leading, 1u);
    EXPECT_EQ(versionRead.plugInID, 0x4E01);
    EXPECT_EQ(versionRead.secondMinor, 5u);
    EXPECT_EQ(versionRead.buildValue, 307u);
    EXPECT_EQ(versionRead.name, "Corvalle");

    // The negative ID shows that the sign survives the 32-bit field.
    const DependencyRecord dependency{-2, "Scrivel", 1, 5};
    const DependencyRecord dependencyRead = RoundTrip(dependency, WriteDependency, ReadDependency);
    EXPECT_EQ(dependencyRead.plugInID, -2);
    EXPECT_EQ(dependencyRead.name, "Scrivel");
    EXPECT_EQ(dependencyRead.majorVersion, 1u);
    EXPECT_EQ(dependencyRead.minorVersion, 5u);
}

TEST(RecordsForm, AnUnnamedClassWithoutBindingsIsThirteenBytes) {
    ByteWriter out;
    WriteClassDescription(out, {"", 0x4E05, 0x2809, {}});
    // One zero for the empty name, the class ID and the parent in four bytes each, lowest first,
    // and four zeros where there are no bindings: 1 + 4 + 4 + 4 = 13.
    EXPECT_EQ(out.Data(), (std::vector<std::uint8_t>{0, 0x05, 0x4E, 0, 0, 0x09, 0x28, 0, 0, 0, 0, 0, 0}));
}

TEST(RecordsForm, TheDependencyNamesItsPlugInThenTheVersionUnalignedThenSixZeros) {
    ByteWriter out;
    WriteDependency(out, {0x2801, "Scrivel", 1, 5});
    // Four bytes of ID, seven letters and a zero, two version numbers of four bytes and the six
    // zeros: 4 + 8 + 8 + 6 = 26.
    EXPECT_EQ(out.Data(), (std::vector<std::uint8_t>{0x01, 0x28, 0, 0, 'S', 'c', 'r', 'i', 'v', 'e', 'l', 0, 1,
                                                     0,    0,    0, 5, 0,   0,   0,   0,   0,   0,   0,   0, 0}));
}

TEST(RecordsForm, AReaderRefusesTheBytesAfterARecord) {
    ByteWriter out;
    WriteDependency(out, {0x2801, "Scrivel", 1, 5});
    // The added byte lands at offset 26, directly after the record, which is the offset the error
    // must name. The dependency reader therefore has to be given exactly one record.
    out.U8(7);
    const std::vector<std::uint8_t> bytes = out.Take();
    ByteReader reader(bytes, "type 117 ID 1");
    try {
        ReadDependency(reader);
        FAIL() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(),
                     "type 117 ID 1, offset 26: expected the end of the dependency record, 1 byte remains");
    }
}

TEST(RecordsForm, TheWriterRefusesANameThatHoldsAZero) {
    ByteWriter out;
    // The stored name ends at its first zero, so this one would read back as "Scri" and shift
    // every field after it. The explicit length 8 keeps the zero and "vel" in the string.
    EXPECT_THROW(WriteDependency(out, {0x2801, std::string("Scri\0vel", 8), 1, 5}), std::invalid_argument);
}

}  // namespace
}  // namespace vx::formats
