/*
 * Reads little-endian numbers, strings and raw bytes from a span in stored order, moving one
 * position forward past whatever it has read. Reads of a known length go through Take, which
 * checks the remaining bytes before the position moves; CString searches for its own end instead.
 * Failures throw FormatError with the data's name and an offset. A reader made by Sub starts its
 * offsets where the parent stood, so messages from nested readers still point into the outermost
 * data.
 */
#include "vx/formats/ByteReader.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "vx/formats/FormatError.h"
#include "vx/formats/Hex.h"
#include "vx/formats/StoredString.h"

namespace vx::formats {

void FailAt(const std::string& name, std::uint64_t offset, std::string_view message) {
    throw FormatError(name + ", offset " + std::to_string(offset) + ": " + std::string(message));
}

void ExpectInsideFile(const std::string& name, std::uint64_t fileSize, std::uint64_t offset, std::uint64_t size,
                      std::string_view what) {
    // The first test keeps the subtraction from wrapping, and nothing is added, since offset +
    // size could overflow with values read from a file. In a file of 100 bytes, offset 90 with
    // size 20 fails because 20 > 10, while offset 100 with size 0 passes.
    if (offset > fileSize || size > fileSize - offset) {
        FailAt(name, offset,
               "expected " + std::string(what) + " (" + std::to_string(size) + " bytes) inside the file of " +
                   std::to_string(fileSize) + " bytes");
    }
}

ByteReader::ByteReader(std::span<const std::uint8_t> data, std::string name, std::size_t baseOffset)
    : fData(data), fName(std::move(name)), fBaseOffset(baseOffset) {}

std::span<const std::uint8_t> ByteReader::Take(std::size_t count, std::string_view what) {
    // This must come before subspan, which has undefined behaviour for a count past the end. A
    // failure leaves the position where it was.
    if (count > Remaining()) {
        Fail("expected " + std::to_string(count) + (count == 1 ? " byte of " : " bytes of ") + std::string(what) +
             ", " + std::to_string(Remaining()) + " remain");
    }
    const auto bytes = fData.subspan(fPosition, count);
    fPosition += count;
    return bytes;
}

namespace {
std::uint64_t Little(std::span<const std::uint8_t> bytes) {
    std::uint64_t value = 0;
    // Runs from the last byte to the first, so the first stored byte ends up lowest: 34 12 gives
    // 0x12, then 0x1234.
    for (std::size_t i = bytes.size(); i-- > 0;) value = value << 8 | bytes[i];
    return value;
}
}  // namespace

std::uint8_t ByteReader::U8(std::string_view what) { return Take(1, what)[0]; }
std::uint16_t ByteReader::U16(std::string_view what) { return static_cast<std::uint16_t>(Little(Take(2, what))); }
std::uint32_t ByteReader::U32(std::string_view what) { return static_cast<std::uint32_t>(Little(Take(4, what))); }
std::uint64_t ByteReader::U64(std::string_view what) { return Little(Take(8, what)); }
std::int32_t ByteReader::I32(std::string_view what) { return static_cast<std::int32_t>(U32(what)); }
double ByteReader::Double(std::string_view what) { return std::bit_cast<double>(U64(what)); }

std::string ByteReader::CString(std::string_view what) {
    const auto rest = fData.subspan(fPosition);
    const auto zero = std::find(rest.begin(), rest.end(), std::uint8_t{0});
    // The search stops at the end of this reader's data, so a string cannot run on into bytes
    // outside a Sub reader.
    if (zero == rest.end()) Fail("expected " + std::string(what) + ": no terminating zero byte");
    std::string text(rest.begin(), zero);
    // The extra 1 skips the terminating zero, which is not part of the returned text.
    fPosition += text.size() + 1;
    return text;
}

std::string ByteReader::StoredString(std::string_view what) {
    // Kept because reading the marker moves the position, and a wrong marker is reported at its
    // first byte.
    const std::size_t start = Offset();
    const std::uint32_t marker = U32(std::string("the stored-string marker of ") + std::string(what));
    if (marker != kStoredStringMarker)
        FailAt(start, "expected stored-string marker " + std::to_string(kStoredStringMarker) + " of " +
                          std::string(what) + ", found " + Hex(marker));
    const std::uint16_t count = U16(std::string("the byte count of ") + std::string(what));
    // The count is in bytes, not characters. Zero gives an empty string, and zero bytes inside the
    // text are kept.
    const auto text = Take(count, what);
    return std::string(text.begin(), text.end());
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count, std::string_view what) { return Take(count, what); }

void ByteReader::Zeros(std::size_t count, std::string_view what) {
    const std::size_t start = Offset();
    const auto bytes = Take(count, what);
    const auto nonZero = std::find_if(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b != 0; });
    if (nonZero != bytes.end()) {
        // Points at the first offending byte, not at the start of the run: with start 100 and the
        // third byte nonzero, the message says 102.
        FailAt(start + static_cast<std::size_t>(nonZero - bytes.begin()), "expected " + std::to_string(count) +
                                                                              " zero bytes of " + std::string(what) +
                                                                              ", found " + Hex(*nonZero, 2));
    }
}

// This reader moves past all `count` bytes at once, however many of them the new reader goes on to
// use. Both look at the same memory, which must outlive them.
ByteReader ByteReader::Sub(std::size_t count, std::string_view what) {
    const std::size_t start = Offset();
    return ByteReader(Take(count, what), fName, start);
}

void ByteReader::ExpectEnd(std::string_view what) const {
    if (Remaining() != 0) {
        Fail("expected the end of " + std::string(what) + ", " + std::to_string(Remaining()) +
             (Remaining() == 1 ? " byte remains" : " bytes remain"));
    }
}

void ByteReader::ExpectRoom(std::uint64_t count, std::size_t each, std::string_view expected) const {
    // Divides instead of multiplying so that a huge count cannot overflow; `each` must not be
    // zero. With 50 bytes left and 20 per entry, 2 entries pass and 3 fail.
    if (count > Remaining() / each) {
        Fail("expected " + std::string(expected) + ", " + std::to_string(Remaining()) + " bytes remain");
    }
}

void ByteReader::Fail(std::string_view message) const { FailAt(Offset(), message); }

void ByteReader::FailAt(std::size_t offset, std::string_view message) const { formats::FailAt(fName, offset, message); }

}  // namespace vx::formats
