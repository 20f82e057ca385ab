// The little-endian writer and reader of the format layer: what one writes the other reads
// back, the writer's bytes against bytes written out by hand, and reads that run past the
// end or would overflow, each refused naming the offset and what was expected.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "vx/formats/ByteReader.h"
#include "vx/formats/ByteWriter.h"
#include "vx/formats/FormatError.h"

namespace vx::formats {
namespace {

// Two of the twelve bytes lie above 0x7F, so the round trip also shows that a stored string keeps
// its bytes as they are.
const std::vector<std::uint8_t> kText = {'N', 0x92, 'i', 'm', 'p', 'o', 'r', 't', 'e', ' ', 'o', 0xF9};

// Nothing in the bytes tells one type from the next, so the reads must repeat the writes in the
// same order and widths.
TEST(ByteForms, WhatTheWriterWritesTheReaderReadsBack) {
    ByteWriter out;
    out.U8(0xAB);
    out.U16(0x1234);
    out.U32(0x89ABCDEF);
    out.I32(-2);
    out.U64(0x0123456789ABCDEFull);
    out.Double(-2.5);
    out.StoredString(kText);
    out.StoredString({});
    out.Raw("Corvalle");
    // This zero ends the name for CString, as Raw puts down just the characters.
    out.U8(0);
    out.AlignTo(8);
    out.I16(-3);
    const std::vector<std::uint8_t> bytes = out.Take();

    ByteReader reader(bytes, "sample");
    EXPECT_EQ(reader.U8("a byte"), 0xAB);
    EXPECT_EQ(reader.U16("a word"), 0x1234);
    EXPECT_EQ(reader.U32("a long"), 0x89ABCDEFu);
    EXPECT_EQ(reader.I32("a signed long"), -2);
    EXPECT_EQ(reader.U64("a quad"), 0x0123456789ABCDEFull);
    EXPECT_EQ(reader.Double("a double"), -2.5);
    EXPECT_EQ(reader.StoredString("a text"), std::string(kText.begin(), kText.end()));
    EXPECT_EQ(reader.StoredString("an empty text"), "");
    EXPECT_EQ(reader.CString("a name"), "Corvalle");
    // The numbers take 27 bytes, the stored strings 6 + 12 and 6, the name with its zero 9: 60 in
    // all, which is 4 past a multiple of 8. AlignTo therefore added four zeros, up to 64.
    EXPECT_EQ(reader.Offset() % 8, 4u) << "the padding is not read yet";
    reader.Zeros(4, "the padding");
    // The word is read unsigned and converted: -3 is stored as 0xFFFD, and the cast gives -3
    // again.
    EXPECT_EQ(static_cast<std::int16_t>(reader.U16("a signed word")), -3);
    EXPECT_NO_THROW(reader.ExpectEnd("the sample"));
}

// Compares with bytes written by hand, because a wrong byte order shared by writer and reader
// would cancel out in the round trip.
TEST(ByteForms, TheWriterPutsTheLeastSignificantByteFirst) {
    ByteWriter out;
    out.U16(0x0102);
    out.U32(0x03040506);
    out.U64(0x0708090A0B0C0D0Eull);
    out.Double(1.0);
    out.StoredString(std::vector<std::uint8_t>{'O', 'K'});
    // Overwrites the first two bytes in place, so 02 01 becomes A2 A1 and everything after them
    // keeps its position.
    out.PatchU16(0, 0xA1A2);
    EXPECT_EQ(out.Data(), (std::vector<std::uint8_t>{0xA2, 0xA1,                                        // patched
                                                     0x06, 0x05, 0x04, 0x03,                            // U32
                                                     0x0E, 0x0D, 0x0C, 0x0B, 0x0A, 0x09, 0x08, 0x07,    // U64
                                                     0,    0,    0,    0,    0,    0,    0xF0, 0x3F,    // 1.0
                                                     1,    0,    0,    0,    2,    0,    'O',  'K'}));  // stored
}

TEST(ByteForms, TheWriterRefusesWhatItCannotWrite) {
    ByteWriter out;
    out.U16(0);
    // The writer holds two bytes, and a patch may only replace bytes already there: four from
    // offset 0 do not fit, nor do two from offset 1.
    EXPECT_THROW(out.PatchU32(0, 1), std::out_of_range);
    EXPECT_THROW(out.PatchU16(1, 1), std::out_of_range);
    // Adding the width of 2 to this offset would wrap around to 1, which a plain comparison with
    // the size would let through.
    EXPECT_THROW(out.PatchU16(std::numeric_limits<std::size_t>::max(), 1), std::out_of_range);
    // The length field has 16 bits, so 65535 bytes is the most a stored string can hold; this one
    // has 65536.
    const std::vector<std::uint8_t> tooLong(std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1, 'x');
    EXPECT_THROW(out.StoredString(tooLong), std::length_error);
    // Also shows that the length is checked before the string's marker is written.
    EXPECT_EQ(out.Size(), 2u) << "a refused write adds nothing";
}

// One read that must fail. Calls in `read` before the last one succeed and only move the reader
// forward; baseOffset is where the bytes are said to begin in the file, and is added to the
// offsets in messages.
struct FailingRead {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::size_t baseOffset;
    std::function<void(ByteReader&)> read;
    std::string message;  // the whole message
};

// Must stay above kFailingReads, whose messages are built from it: objects in one source file are
// initialised in the order they are defined. As a count of 20-byte entries it needs more bytes
// than 64 bits can express.
const std::string kMost = std::to_string(std::numeric_limits<std::uint64_t>::max());

// The last two rows fail in different parts of a stored string: a wrong marker is reported at the
// string's start, offset 0, while a count larger than the rest is reported at offset 6, after the
// marker and the length.
const FailingRead kFailingReads[] = {
    {"QuadCutShort",
     {1, 2, 3, 4, 5},
     0,
     [](ByteReader& r) { r.U64("the section offset"); },
     "lib.so, offset 0: expected 8 bytes of the section offset, 5 remain"},
    {"OffsetsCountFromTheBase",
     {1, 2},
     64,
     [](ByteReader& r) { r.U32("the section type"); },
     "lib.so, offset 64: expected 4 bytes of the section type, 2 remain"},
    {"SubReaderEndsWithItsBytes",
     {1, 2, 3, 4, 5, 6},
     0,
     [](ByteReader& r) {
         r.U8("a byte");
         // Five bytes are left in the outer reader, but the inner one has just two, so the
         // four-byte read must stop at its end. Its offset still counts from the outer start: 1,
         // not 0.
         r.Sub(2, "a node").U32("a long");
     },
     "lib.so, offset 1: expected 4 bytes of a long, 2 remain"},
    {"SubReaderLongerThanTheRest",
     {1, 2, 3},
     0,
     [](ByteReader& r) { r.Sub(4, "a node"); },
     "lib.so, offset 0: expected 4 bytes of a node, 3 remain"},
    {"CountThatWouldOverflow",
     {1, 2, 3, 4},
     0,
     [](ByteReader& r) { r.ExpectRoom(std::numeric_limits<std::uint64_t>::max(), 20, kMost + " entries"); },
     "lib.so, offset 0: expected " + kMost + " entries, 4 bytes remain"},
    {"CountOneTooMany",
     {0, 0, 0, 0, 0, 0, 0, 0, 0},
     1,
     [](ByteReader& r) {
         r.U8("a byte");
         // After one byte of nine, 8 remain and 3 times 3 needs 9. The offset is the base 1 plus
         // the one byte read.
         r.ExpectRoom(3, 3, "3 pairs of 3 bytes");
     },
     "lib.so, offset 2: expected 3 pairs of 3 bytes, 8 bytes remain"},
    {"StoredStringMarker",
     {2, 0, 0, 0, 0, 0},
     0,
     [](ByteReader& r) { r.StoredString("the label"); },
     "lib.so, offset 0: expected stored-string marker 1 of the label, found 0x0002"},
    {"StoredStringCount",
     {1, 0, 0, 0, 0xFF, 0xFF, 'a'},
     0,
     [](ByteReader& r) { r.StoredString("the label"); },
     "lib.so, offset 6: expected 65535 bytes of the label, 1 remain"},
};

class ByteFormsFailure : public testing::TestWithParam<FailingRead> {};

TEST_P(ByteFormsFailure, NamesTheFileTheOffsetAndWhatWasExpected) {
    ByteReader reader(GetParam().bytes, "lib.so", GetParam().baseOffset);
    try {
        GetParam().read(reader);
        // FAIL records the failure and returns rather than throwing, so the handler below does not
        // catch it.
        FAIL() << "the read succeeded";
    } catch (const FormatError& error) {
        // The expected side is a std::string, so the text is compared and not the pointers.
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Reads, ByteFormsFailure, testing::ValuesIn(kFailingReads), vxtest::CaseName());

TEST(ByteForms, ACountThatFitsIsAccepted) {
    const std::vector<std::uint8_t> bytes(9);
    ByteReader reader(bytes, "lib.so");
    // Exactly 9 of 9 bytes, the boundary on the other side of the CountOneTooMany row.
    EXPECT_NO_THROW(reader.ExpectRoom(3, 3, "3 pairs"));
    EXPECT_NO_THROW(reader.ExpectRoom(0, 20, "no entries"));
}

}  // namespace
}  // namespace vx::formats
