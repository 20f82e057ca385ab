// Appends little-endian values to a growing byte buffer, whatever the host's byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vxrc {

class ByteWriter {
public:
    void U8(std::uint8_t value);
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void I16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    // IEEE 754 binary64.
    void Double(double value);
    void Bytes(std::span<const std::uint8_t> bytes);
    void Zeros(std::size_t count);
    // Zero bytes up to the next multiple of 4 of the size.
    void AlignTo4();

    // Overwrite a value written earlier, at an offset from the start.
    void PatchU16(std::size_t offset, std::uint16_t value);
    void PatchU32(std::size_t offset, std::uint32_t value);

    std::size_t Size() const { return fBytes.size(); }
    const std::vector<std::uint8_t>& Data() const { return fBytes; }
    std::vector<std::uint8_t> Take() { return std::move(fBytes); }

private:
    std::vector<std::uint8_t> fBytes;
};

}  // namespace vxrc
