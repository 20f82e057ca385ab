/*
 * Moves numbers, raw bytes and strings between values and bytes in memory, with one set of calls
 * for both directions. A read goes through Take, which checks the current limit before it advances
 * the position; a write goes through Put, which appends. The numeric calls share XferLittleEndian,
 * so the byte order is settled in one place. Limits bound reads only.
 */
#include "views/ByteStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "vx/ids/VellixIDs.h"

namespace vellix {
namespace {
constexpr std::uint32_t kStoredStringMarker = 1;
}

ByteStream::ByteStream(bool reading, std::span<const std::uint8_t> input, std::string name)
    : fReading(reading), fInput(input), fName(std::move(name)) {}

ByteStream ByteStream::Reader(std::span<const std::uint8_t> data, std::string name) {
    return ByteStream(true, data, std::move(name));
}

ByteStream ByteStream::Writer(std::string name) { return ByteStream(false, {}, std::move(name)); }

// Streams are handed over directly; asked, a stream answers as the root and as itself.
IDtUnknown* ByteStream::QueryInterface(InterfaceID iid) {
    return iid == kRootIID || iid == kDtStreamIID ? this : nullptr;
}

// Returns a view into the input, not a copy. When too few bytes are left it throws before moving,
// so the position still marks the start of the failed read.
std::span<const std::uint8_t> ByteStream::Take(std::size_t count, const char* what) {
    // fPosition never passes the limit, so the subtraction cannot wrap.
    const std::size_t limit = Limit();
    if (count > limit - fPosition) {
        throw vx::StreamError(fPosition, std::string(what) + " (" + std::to_string(count) + " bytes, " +
                                             std::to_string(limit - fPosition) + " left) in " + fName);
    }
    const std::span<const std::uint8_t> taken = fInput.subspan(fPosition, count);
    fPosition += count;
    return taken;
}

// While reading, the new limit stays between the position and the outer limit: at position 10
// under a limit of 40, an end of 50 gives 40 and an end of 5 gives 10. Take relies on this for its
// subtraction.
void ByteStream::PushLimit(std::size_t end) { fLimits.push_back(std::clamp(end, fPosition, Limit())); }

void ByteStream::PopLimit() {
    if (!fLimits.empty()) fLimits.pop_back();
}

void ByteStream::Put(std::span<const std::uint8_t> bytes) {
    fOutput.insert(fOutput.end(), bytes.begin(), bytes.end());
    fPosition = fOutput.size();
}

// `size` is at most 8, the length of the local buffer. 0x1234 in 2 bytes is stored as 34 12.
// Reading ignores `value`; writing returns it unchanged, so callers can assign the result either
// way.
std::uint64_t ByteStream::XferLittleEndian(std::uint64_t value, std::size_t size, const char* what) {
    if (fReading) {
        const std::span<const std::uint8_t> bytes = Take(size, what);
        std::uint64_t read = 0;
        // The byte is widened before the shift, which reaches 56 bits for the last byte of a
        // double.
        for (std::size_t i = 0; i < size; ++i) read |= std::uint64_t{bytes[i]} << (8 * i);
        return read;
    }
    std::uint8_t bytes[8];
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    Put({bytes, size});
    return value;
}

void ByteStream::XferBytes(void* data, std::size_t count) {
    if (fReading) {
        const std::span<const std::uint8_t> bytes = Take(count, "raw bytes");
        if (count > 0) std::memcpy(data, bytes.data(), count);
    } else if (count > 0) {
        Put({static_cast<const std::uint8_t*>(data), count});
    }
}

void ByteStream::XferInt16(std::int16_t& value) {
    value = static_cast<std::int16_t>(XferLittleEndian(static_cast<std::uint16_t>(value), 2, "a 16-bit number"));
}

void ByteStream::XferInt32(std::int32_t& value) {
    value = static_cast<std::int32_t>(XferLittleEndian(static_cast<std::uint32_t>(value), 4, "a 32-bit number"));
}

void ByteStream::XferUInt32(std::uint32_t& value) {
    value = static_cast<std::uint32_t>(XferLittleEndian(value, 4, "a 32-bit number"));
}

void ByteStream::XferDouble(double& value) {
    value = std::bit_cast<double>(XferLittleEndian(std::bit_cast<std::uint64_t>(value), 8, "a double"));
}

void ByteStream::XferStoredString(DtString& value) {
    if (fReading) {
        const std::size_t start = fPosition;
        const auto marker = static_cast<std::uint32_t>(XferLittleEndian(0, 4, "a stored-string marker"));
        if (marker != kStoredStringMarker) {
            // A wrong marker leaves the stream where the string began; a failure further on leaves
            // it past the marker.
            fPosition = start;
            throw vx::StreamError(start, "stored-string marker 1, found " + std::to_string(marker) + " in " + fName);
        }
        const auto count = static_cast<std::size_t>(XferLittleEndian(0, 2, "a stored-string byte count"));
        const std::span<const std::uint8_t> text = Take(count, "stored-string text");
        value.SetCString(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        return;
    }
    const std::string text = value.ToCString();
    // Checked before the first write, so that a string too long for the 2-byte count leaves no
    // partial record.
    if (text.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw vx::StreamError(fPosition, "a string of at most 65535 bytes in " + fName);
    }
    XferLittleEndian(kStoredStringMarker, 4, "a stored-string marker");
    XferLittleEndian(text.size(), 2, "a stored-string byte count");
    Put({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace vellix
