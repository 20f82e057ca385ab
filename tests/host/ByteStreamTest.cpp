/*
 * Checks that ByteStream reads and writes the same layout through the same Xfer calls, which fill
 * the caller's variable on a stream from Reader and store it on one from Writer. The bytes to
 * compare with are put together separately by Bytes, so an error made alike in both directions
 * still shows. Numbers carry no mark of their type, so a reader has to ask for them in the order
 * and width they were written. Bad input and text too long to store must raise vx::StreamError.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "support/Bytes.h"
#include "views/ByteStream.h"

namespace vellix::test {
namespace {

TEST(ByteStreamTest, ReadsLittleEndianNumbersAndStoredStrings) {
    // 0xFFFE read as a signed 16-bit number is -2, and 0xFFFFFFFF as a signed 32-bit one is -1.
    const Bytes data = Bytes().U16(0xFFFE).U32(0x12345678).U32(0xFFFFFFFF).Double(-2.5).Stored("it\x92s");
    ByteStream stream = ByteStream::Reader(data.Data(), "numbers");
    std::int16_t i16 = 0;
    std::uint32_t u32 = 0;
    std::int32_t i32 = 0;
    double real = 0;
    DtString text;

    stream.XferInt16(i16);
    stream.XferUInt32(u32);
    stream.XferInt32(i32);
    stream.XferDouble(real);
    stream.XferStoredString(text);

    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u32, 0x12345678u);
    EXPECT_EQ(i32, -1);
    EXPECT_EQ(real, -2.5);
    // Byte 0x92 is the right single quotation mark in code page 1252, U+2019 in Unicode.
    EXPECT_EQ(text.ToUTF8(), "it\u2019s") << "stored text is code page 1252";
    EXPECT_EQ(stream.Remaining(), 0u);
    EXPECT_TRUE(stream.IsReading());
}

TEST(ByteStreamTest, AReadPastTheEndNamesTheDataTheOffsetAndWhatWasExpected) {
    struct Case {
        const char* what;
        Bytes data;
        std::function<void(ByteStream&)> read;
        // Where the item that failed starts, not where the data ends.
        std::size_t offset;
        const char* expected;
    };
    // A stored string is a 32-bit marker of 1, a 16-bit count and the text. In the third case
    // marker and count take 4 + 2 = 6 bytes, so the text is refused at 6 with one of its nine
    // bytes left.
    const std::vector<Case> cases = {
        {"short number", Bytes().U16(7).U16(1),
         [](ByteStream& s) {
             std::int16_t first = 0;
             std::uint32_t second = 0;
             s.XferInt16(first);
             s.XferUInt32(second);
         },
         2, "a 32-bit number (4 bytes, 2 left)"},
        {"short double", Bytes().U32(0),
         [](ByteStream& s) {
             double d = 0;
             s.XferDouble(d);
         },
         0, "a double (8 bytes, 4 left)"},
        {"text beyond the data", Bytes().U32(1).U16(9).U8('a'),
         [](ByteStream& s) {
             DtString t;
             s.XferStoredString(t);
         },
         6, "stored-string text (9 bytes, 1 left)"},
        {"wrong marker", Bytes().U32(2).U16(0),
         [](ByteStream& s) {
             DtString t;
             s.XferStoredString(t);
         },
         0, "stored-string marker 1, found 2"},
        {"a count that would wrap", Bytes().U8(1),
         [](ByteStream& s) {
             std::uint8_t one = 0;
             s.XferBytes(&one, 1);
             // After one byte the position is 1, and 1 plus the largest size wraps to 0, which a
             // check on the sum would accept. The error has to come before any copying, because
             // the target is a single byte.
             s.XferBytes(&one, std::numeric_limits<std::size_t>::max());
         },
         1, "raw bytes"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ByteStream stream = ByteStream::Reader(test.data.Data(), "control data of widget 7");
        try {
            test.read(stream);
            // Records the failure without leaving the test, so the remaining cases still run; the
            // trace above tells which one failed.
            ADD_FAILURE() << "no error";
        } catch (const vx::StreamError& error) {
            EXPECT_EQ(error.Offset(), test.offset);
            const std::string message = error.what();
            EXPECT_NE(message.find(test.expected), std::string::npos) << message;
            EXPECT_NE(message.find("in control data of widget 7"), std::string::npos) << message;
            EXPECT_NE(message.find("at offset " + std::to_string(test.offset)), std::string::npos) << message;
        }
    }
}

TEST(ByteStreamTest, AWriterWritesWhatAReaderReads) {
    ByteStream writer = ByteStream::Writer("round trip");
    // Negative values that need more than one byte: -300 is stored as 0xFED4 and -70000 as
    // 0xFFFEEE90.
    std::int16_t i16 = -300;
    std::int32_t i32 = -70000;
    std::uint32_t u32 = 0xCAFEF00D;
    double real = 1.0 / 3;
    // Two bytes in UTF-8 for the last letter, but the single byte 0xE9 once stored.
    DtString text = DtString::FromUTF8("caf\u00e9");
    writer.XferInt16(i16);
    writer.XferInt32(i32);
    writer.XferUInt32(u32);
    writer.XferDouble(real);
    writer.XferStoredString(text);
    EXPECT_TRUE(writer.IsWriting());
    EXPECT_EQ(writer.Written(),
              Bytes().U16(0xFED4).U32(0xFFFEEE90).U32(0xCAFEF00D).Double(1.0 / 3).Stored("caf\xe9").Data());

    ByteStream reader = ByteStream::Reader(writer.Written(), "round trip");
    std::int16_t i16Back = 0;
    std::int32_t i32Back = 0;
    std::uint32_t u32Back = 0;
    double realBack = 0;
    DtString textBack;
    reader.XferInt16(i16Back);
    reader.XferInt32(i32Back);
    reader.XferUInt32(u32Back);
    reader.XferDouble(realBack);
    reader.XferStoredString(textBack);
    EXPECT_EQ(i16Back, i16);
    EXPECT_EQ(i32Back, i32);
    EXPECT_EQ(u32Back, u32);
    EXPECT_EQ(realBack, real);
    EXPECT_EQ(textBack, text);
}

TEST(ByteStreamTest, AStringTooLongForItsCountIsNotWritten) {
    ByteStream writer = ByteStream::Writer("long text");
    // The count has 16 bits and ends at 65535, so 70000 characters do not fit.
    DtString text = DtString::FromCString(std::string(70000, 'x'));

    EXPECT_THROW(writer.XferStoredString(text), vx::StreamError);
    // The length has to be checked before the marker goes out, or a refused string would leave
    // half a record in the stream.
    EXPECT_TRUE(writer.Written().empty());
}

}  // namespace
}  // namespace vellix::test
