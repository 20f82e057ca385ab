// Builds little-endian test data the way views store it.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vellix::test {

class Bytes {
public:
    Bytes& U8(std::uint8_t value) {
        fData.push_back(value);
        return *this;
    }
    Bytes& U16(std::uint16_t value) { return Little(value, 2); }
    Bytes& U32(std::uint32_t value) { return Little(value, 4); }
    Bytes& F64(double value) { return Little(std::bit_cast<std::uint64_t>(value), 8); }
    // Marker 1, byte count, the bytes.
    Bytes& Stored(std::string_view text) {
        U32(1).U16(static_cast<std::uint16_t>(text.size()));
        for (char c : text) U8(static_cast<std::uint8_t>(c));
        return *this;
    }
    // Widget ID, resource ID, resource plug-in ID, binding, frame, visible and enable.
    Bytes& ControlData(std::uint32_t widget, std::uint32_t rsrc, double left, double top, double right, double bottom) {
        return U32(widget).U32(rsrc).U32(0).U16(0).F64(left).F64(top).F64(right).F64(bottom).U16(1).U16(1);
    }

    const std::vector<std::uint8_t>& Data() const { return fData; }

private:
    Bytes& Little(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) fData.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }
    std::vector<std::uint8_t> fData;
};

}  // namespace vellix::test
