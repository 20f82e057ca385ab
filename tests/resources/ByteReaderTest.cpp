/*
 * Checks the reader that takes resource data apart: first that values come back in the order they
 * were written, then how a sub-reader counts, and last that failing reads throw a ResourceError
 * with a precise message. The failures are rows of a table, each with its bytes, a read to perform
 * and the text to expect. Callers pass a description with each read, and it reappears in the
 * message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "resources/ResourceStore.h"
#include "resources/StoredText.h"
#include "support/Bytes.h"
#include "support/CaseName.h"

namespace vellix::test {
namespace {

using vx::formats::ByteReader;

TEST(ByteReader, ReadsLittleEndianValues) {
    const Bytes bytes = Bytes()
                            .U8(0xAB)
                            .U16(0x1234)
                            .U32(0x89ABCDEF)
                            .U32(0xFFFFFFFE)
                            .Double(-2.5)
                            .CString("Corvalle")
                            .Stored("N\x92importe o\xF9")
                            .Raw("xyz");
    ByteReader reader(bytes, "sample");
    EXPECT_EQ(reader.U8("a byte"), 0xAB);
    EXPECT_EQ(reader.U16("a word"), 0x1234);
    EXPECT_EQ(reader.U32("a long"), 0x89ABCDEFu);
    EXPECT_EQ(reader.I32("a signed long"), -2);
    EXPECT_EQ(reader.Double("a double"), -2.5);
    EXPECT_EQ(reader.CString("a name"), "Corvalle");
    EXPECT_EQ(ReadStoredText(reader, "a text").ToUTF8(), "N\u2019importe o\u00F9");
    // 1 + 2 + 4 + 4 + 8 bytes of numbers, 9 of the name with its terminator, and 18 of the stored
    // text: a 4-byte marker, a 2-byte count and 12 characters. No padding is skipped in between.
    EXPECT_EQ(reader.Offset(), 46u);
    EXPECT_EQ(reader.Remaining(), 3u);
    const auto rest = reader.Bytes(3, "the rest");
    EXPECT_EQ(std::string(rest.begin(), rest.end()), "xyz");
    EXPECT_NO_THROW(reader.ExpectEnd("the sample"));
}

TEST(ByteReader, SubReaderCountsOffsetsFromTheStartAndStopsAtItsEnd) {
    const Bytes bytes = Bytes().U32(1).U32(2).U32(3);
    ByteReader reader(bytes, "sample");
    reader.U32("the first");
    // Taking a sub-reader moves the outer reader past the whole part at once, to offset 8, whether
    // or not the inner one is read.
    ByteReader inner = reader.Sub(4, "the inner part");
    EXPECT_EQ(reader.Offset(), 8u);
    EXPECT_EQ(inner.Offset(), 4u);
    EXPECT_EQ(inner.U32("the second"), 2u);
    try {
        // The outer data still has four bytes at this offset, so the error shows that the
        // sub-reader keeps to its own end. The offset in the message counts from the start of the
        // resource.
        inner.U8("more");
        FAIL() << "read past the end of the sub-reader";
    } catch (const ResourceError& error) {
        EXPECT_STREQ(error.what(), "sample, offset 8: expected 1 byte of more, 0 remain");
    }
}

struct FailingRead {
    const char* name;
    Bytes bytes;
    std::function<void(ByteReader&)> read;
    // A part of the message is enough. The pointer is not a copy, so the text must outlive the
    // table, as kHugeCountMessage does.
    const char* message;
};

// The largest count of this system's size type, 32 or 64 bits wide.
const std::string kHugeCountMessage = "expected " + std::to_string(~std::size_t{0}) + " bytes of the data, 4 remain";

// The offset is that of the part that failed, not of the whole read: a stored string fails at 0
// for its marker, at 4 for its count and at 6 for its bytes. The huge count guards against adding
// the count to the offset, a sum that would wrap round and seem to fit.
const FailingRead kFailingReads[] = {
    {"short word", Bytes().U8(1), [](ByteReader& r) { r.U16("the kind"); },
     "type 501 ID 1, offset 0: expected 2 bytes of the kind, 1 remain"},
    {"short long after a byte", Bytes().U8(1).U16(2),
     [](ByteReader& r) {
         // Moves the reader to offset 1, so that the next read fails at an odd offset.
         r.U8("x");
         r.U32("the class ID");
     },
     "type 501 ID 1, offset 1: expected 4 bytes of the class ID, 2 remain"},
    {"short double", Bytes().U32(0), [](ByteReader& r) { r.Double("the frame"); },
     "offset 0: expected 8 bytes of the frame, 4 remain"},
    {"name without terminator", Bytes().Raw("Corv"), [](ByteReader& r) { r.CString("the class name"); },
     "offset 0: expected the class name: no terminating zero byte"},
    {"stored string with a wrong marker", Bytes().U32(2).U16(0), [](ByteReader& r) { r.StoredString("the text"); },
     "offset 0: expected stored-string marker 1 of the text, found 0x0002"},
    {"stored string shorter than its count", Bytes().U32(1).U16(5).Raw("abc"),
     [](ByteReader& r) { r.StoredString("the text"); }, "offset 6: expected 5 bytes of the text, 3 remain"},
    {"stored string without its count", Bytes().U32(1).U8(5), [](ByteReader& r) { r.StoredString("the text"); },
     "offset 4: expected 2 bytes of the byte count of the text, 1 remain"},
    {"huge byte count", Bytes().U32(7), [](ByteReader& r) { r.Bytes(~std::size_t{0}, "the data"); },
     kHugeCountMessage.c_str()},
    {"nonzero padding", Bytes().U8(0).U8(0).U8(3), [](ByteReader& r) { r.Zeros(3, "the trailing bytes"); },
     "offset 2: expected 3 zero bytes of the trailing bytes, found 0x03"},
    {"bytes left over", Bytes().U32(7).U16(0),
     [](ByteReader& r) {
         r.U32("x");
         r.ExpectEnd("the ID list");
     },
     "offset 4: expected the end of the ID list, 2 bytes remain"},
};

class ByteReaderFailure : public testing::TestWithParam<FailingRead> {};

TEST_P(ByteReaderFailure, NamesTheResourceTheOffsetAndWhatWasExpected) {
    ByteReader reader(GetParam().bytes, "type 501 ID 1");
    try {
        // An exception of another type is not caught below and fails the test as well.
        GetParam().read(reader);
        FAIL() << "the read succeeded";
    } catch (const ResourceError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

// GoogleTest allows just letters, digits and underscores in test names. The names in the table
// contain spaces, so they go through CaseName instead of being used directly.
INSTANTIATE_TEST_SUITE_P(Reads, ByteReaderFailure, testing::ValuesIn(kFailingReads), vxtest::CaseName());

}  // namespace
}  // namespace vellix::test
