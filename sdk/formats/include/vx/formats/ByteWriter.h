// Appends little-endian values to a growing byte buffer, whatever the host's byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace vx::formats {

class ByteWriter {
public:
    ByteWriter() = default;
    // Goes on after `bytes`, which offsets then count from.
    explicit ByteWriter(std::vector<std::uint8_t> bytes) : fBytes(std::move(bytes)) {}

    void U8(std::uint8_t value);
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void U64(std::uint64_t value);
    void I16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    // IEEE 754 binary64.
    void Double(double value);
    void Bytes(std::span<const std::uint8_t> bytes);
    // 8-bit text as it stands, no terminator.
    void Raw(std::string_view text);
    // UTF-16 code units, little-endian, then a zero unit.
    void Utf16(std::u16string_view text);
    // 8-bit text and one zero byte; throws std::invalid_argument for text that holds a zero.
    void CString(std::string_view text);
    void Zeros(std::size_t count);
    // A stored string of the code page 1252 bytes given; throws std::length_error for more
    // than kStoredStringLongest bytes.
    void StoredString(std::span<const std::uint8_t> text);
    // Zero bytes up to the next multiple of `alignment` of the size.
    void AlignTo(std::size_t alignment);
    void AlignTo4() { AlignTo(4); }

    // Overwrite a value written earlier, at an offset from the start.
    void PatchU16(std::size_t offset, std::uint16_t value);
    void PatchU32(std::size_t offset, std::uint32_t value);
    void PatchU64(std::size_t offset, std::uint64_t value);

    std::size_t Size() const { return fBytes.size(); }
    const std::vector<std::uint8_t>& Data() const { return fBytes; }
    std::vector<std::uint8_t> Take() { return std::move(fBytes); }

private:
    std::vector<std::uint8_t> fBytes;
};

}  // namespace vx::formats
