/*
 * Builds a byte buffer by appending little-endian numbers, text and padding at its end. The patch
 * methods overwrite bytes already written and do not change the length, so a caller can append a
 * placeholder, write what follows and fill in a size or offset afterwards.
 */
#include "vx/formats/ByteWriter.h"

#include <bit>
#include <stdexcept>

#include "vx/formats/StoredString.h"

namespace vx::formats {

namespace {
template <typename Unsigned>
void PutLittleEndian(std::uint8_t* out, Unsigned value) {
    // Shifting by value makes the result independent of the machine's own byte order: 0x1234 is
    // stored as 34 12.
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void CheckPatch(std::size_t offset, std::size_t width, std::size_t size) {
    // The whole patch must lie in written bytes: with 10 of them, a 4-byte patch fits at offset 6
    // but not at 7.
    if (offset > size || width > size - offset) throw std::out_of_range("ByteWriter: patch beyond the written bytes");
}
}  // namespace

void ByteWriter::U8(std::uint8_t value) { fBytes.push_back(value); }

void ByteWriter::U16(std::uint16_t value) {
    fBytes.resize(fBytes.size() + 2);
    PutLittleEndian(fBytes.data() + fBytes.size() - 2, value);
}

void ByteWriter::U32(std::uint32_t value) {
    fBytes.resize(fBytes.size() + 4);
    PutLittleEndian(fBytes.data() + fBytes.size() - 4, value);
}

void ByteWriter::U64(std::uint64_t value) {
    fBytes.resize(fBytes.size() + 8);
    PutLittleEndian(fBytes.data() + fBytes.size() - 8, value);
}

void ByteWriter::Double(double value) { U64(std::bit_cast<std::uint64_t>(value)); }

void ByteWriter::Bytes(std::span<const std::uint8_t> bytes) { fBytes.insert(fBytes.end(), bytes.begin(), bytes.end()); }

void ByteWriter::Zeros(std::size_t count) { fBytes.resize(fBytes.size() + count, 0); }

void ByteWriter::Raw(std::string_view text) { fBytes.insert(fBytes.end(), text.begin(), text.end()); }

void ByteWriter::StoredString(std::span<const std::uint8_t> text) {
    // The count field has 16 bits. Testing before the marker is written leaves the buffer
    // unchanged on a throw.
    if (text.size() > kStoredStringLongest) throw std::length_error("ByteWriter: a stored string of over 65535 bytes");
    U32(kStoredStringMarker);
    U16(static_cast<std::uint16_t>(text.size()));
    Bytes(text);
}

void ByteWriter::Utf16(std::u16string_view text) {
    for (const char16_t unit : text) U16(unit);
    // The text ends with a zero unit of two bytes, not one.
    U16(0);
}

void ByteWriter::CString(std::string_view text) {
    // A reader would take an inner zero as the end of the name and misread the bytes after it.
    if (text.find('\0') != std::string_view::npos) throw std::invalid_argument("ByteWriter: a zero inside a name");
    Raw(text);
    U8(0);
}

void ByteWriter::AlignTo(std::size_t alignment) {
    // Rounds the length up, counted from the start of the buffer; `alignment` must not be zero.
    // With 8, a length of 13 becomes 16 and 16 stays 16.
    fBytes.resize((fBytes.size() + alignment - 1) / alignment * alignment, 0);
}

void ByteWriter::PatchU16(std::size_t offset, std::uint16_t value) {
    CheckPatch(offset, 2, fBytes.size());
    PutLittleEndian(fBytes.data() + offset, value);
}

void ByteWriter::PatchU32(std::size_t offset, std::uint32_t value) {
    CheckPatch(offset, 4, fBytes.size());
    PutLittleEndian(fBytes.data() + offset, value);
}

void ByteWriter::PatchU64(std::size_t offset, std::uint64_t value) {
    CheckPatch(offset, 8, fBytes.size());
    PutLittleEndian(fBytes.data() + offset, value);
}

}  // namespace vx::formats
