/*
 * Decodes little-endian values from a span of bytes that it does not copy. Every value is fetched
 * through Take, which checks the current limit, throws vx::StreamError when too little is left and
 * otherwise advances. A PushLimit needs its PopLimit once the child's data is done, or the reads
 * after it stay bounded by that child.
 */
#include "views/ResourceStream.h"

#include <cstring>
#include <string>

namespace vellix {

ResourceStream::ResourceStream(std::span<const std::uint8_t> data) : fData(data) {}

IDtUnknown* ResourceStream::QueryInterface(InterfaceID) { return nullptr; }

std::span<const std::uint8_t> ResourceStream::Take(std::size_t count, const char* what) {
    const std::size_t limit = Limit();
    // PushLimit may set a limit below the position. The first test catches that, as the
    // subtraction would wrap: 8 - 12 is a huge unsigned number.
    if (fPosition > limit || count > limit - fPosition) {
        throw vx::StreamError(fPosition, std::to_string(count) + " bytes of " + what + ", " +
                                             std::to_string(limit - std::min(limit, fPosition)) + " remain");
    }
    const auto taken = fData.subspan(fPosition, count);
    fPosition += count;
    return taken;
}

void ResourceStream::XferBytes(void* data, std::size_t count) {
    const auto bytes = Take(count, "data");
    if (count > 0) std::memcpy(data, bytes.data(), count);
}

void ResourceStream::XferInt16(std::int16_t& value) {
    const auto bytes = Take(2, "a 16-bit number");
    value = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
}

void ResourceStream::XferInt32(std::int32_t& value) { value = static_cast<std::int32_t>(ReadUInt32()); }

void ResourceStream::XferUInt32(std::uint32_t& value) { value = ReadUInt32(); }

std::uint32_t ResourceStream::ReadUInt32() {
    const auto bytes = Take(4, "a 32-bit number");
    // Each byte is widened first; as an int, a byte of 0x80 or more shifted by 24 would reach the
    // sign bit.
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void ResourceStream::XferDouble(double& value) {
    const auto bytes = Take(8, "a double");
    std::uint64_t bits = 0;
    // Runs from the last byte to the first, so that the byte at index 0 ends up lowest.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[static_cast<std::size_t>(i)];
    std::memcpy(&value, &bits, sizeof value);
}

void ResourceStream::XferStoredString(DtString& value) {
    const std::size_t start = fPosition;
    const std::uint32_t marker = ReadUInt32();
    // A wrong marker is reported at the string's start, though the position is already 4 bytes
    // further on.
    if (marker != 1) throw vx::StreamError(start, "a stored string with marker 1, found " + std::to_string(marker));
    const auto count = Take(2, "the byte count of a stored string");
    const std::size_t length = count[0] | (count[1] << 8);
    const auto text = Take(length, "the text of a stored string");
    value.SetCString(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

void ResourceStream::PushLimit(std::size_t end) { fLimits.push_back(std::min(end, Limit())); }

void ResourceStream::PopLimit() {
    if (!fLimits.empty()) fLimits.pop_back();
}

}  // namespace vellix
