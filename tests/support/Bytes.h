// Builds little-endian byte strings for the tests, field by field, independently of the
// readers under test.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellix::test {

class Bytes {
public:
    // Room for a typical fixture up front; it also lets GCC's -O3 analysis see that the
    // first appends never write into an empty buffer, which it otherwise reports.
    Bytes() { fData.reserve(256); }

    Bytes& U8(std::uint8_t value) {
        fData.push_back(value);
        return *this;
    }
    Bytes& U16(std::uint16_t value) { return Little(value, 2); }
    Bytes& U32(std::uint32_t value) { return Little(value, 4); }
    Bytes& U64(std::uint64_t value) { return Little(value, 8); }
    Bytes& Double(double value) { return Little(std::bit_cast<std::uint64_t>(value), 8); }
    // 8-bit text, then the zero byte.
    Bytes& CString(std::string_view text) { return Raw(text).U8(0); }
    // Marker 1, 16-bit byte count, the bytes (code page 1252 as given).
    Bytes& Stored(std::string_view text) { return U32(1).U16(static_cast<std::uint16_t>(text.size())).Raw(text); }
    Bytes& Raw(std::string_view text) {
        fData.insert(fData.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& Append(std::span<const std::uint8_t> bytes) {
        fData.insert(fData.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Bytes& Zeros(std::size_t count) {
        fData.insert(fData.end(), count, 0);
        return *this;
    }
    Bytes& AlignTo4() { return Zeros((4 - fData.size() % 4) % 4); }

    std::size_t Size() const { return fData.size(); }
    // Widget ID, resource ID, resource plug-in ID 0, binding 0, the frame, visible and enabled:
    // a control data block as views store it.
    Bytes& ControlData(std::uint32_t widget, std::uint32_t rsrc, double left, double top, double right, double bottom) {
        return U32(widget).U32(rsrc).U32(0).U16(0).Double(left).Double(top).Double(right).Double(bottom).U16(1).U16(1);
    }

    const std::vector<std::uint8_t>& Data() const { return fData; }
    std::vector<std::uint8_t>& Data() { return fData; }
    operator std::span<const std::uint8_t>() const { return fData; }

private:
    Bytes& Little(std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) fData.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }

    std::vector<std::uint8_t> fData;
};

}  // namespace vellix::test
