/*
 * Builds the byte sequences that tests expect and compares them with compiled ones. The Bytes
 * methods append to one vector and return the builder, so that a record can be written as a chain
 * in the order of its fields. Multi-byte numbers are little-endian whatever the host, because they
 * are split by shifts. Masked ranges are kept beside the data as offset and size; Masked zeroes
 * such ranges in a copy, and SameBytes does not look at them.
 */
#include "ExpectedBytes.h"

#include <bit>
#include <cstdio>
#include <stdexcept>

namespace rescomp_test {

// Low byte first: 0x4E01 is appended as 01 4E. U32 and Double are built on this, so their low
// halves come first too.
Bytes& Bytes::U16(std::uint16_t value) {
    fData.push_back(static_cast<std::uint8_t>(value));
    fData.push_back(static_cast<std::uint8_t>(value >> 8));
    return *this;
}

Bytes& Bytes::U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value));
    return U16(static_cast<std::uint16_t>(value >> 16));
}

Bytes& Bytes::Double(double value) {
    // Takes the bit pattern, not the converted value: 1.0 becomes six zero bytes, then F0 3F.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    U32(static_cast<std::uint32_t>(bits));
    return U32(static_cast<std::uint32_t>(bits >> 32));
}

Bytes& Bytes::Zeros(std::size_t count) {
    fData.insert(fData.end(), count, 0);
    return *this;
}

Bytes& Bytes::CString(const std::string& raw) {
    fData.insert(fData.end(), raw.begin(), raw.end());
    fData.push_back(0);
    return *this;
}

Bytes& Bytes::Stored(const std::string& raw) {
    U32(1);
    // The count covers the text only, and no zero byte follows it.
    U16(static_cast<std::uint16_t>(raw.size()));
    fData.insert(fData.end(), raw.begin(), raw.end());
    return *this;
}

Bytes& Bytes::Utf16(const std::string& ascii) {
    // Going through an unsigned byte prevents sign extension where char is signed.
    for (const char c : ascii) U16(static_cast<std::uint8_t>(c));
    return U16(0);
}

Bytes& Bytes::Append(const Bytes& other) {
    // Taken before the insertion, since the other builder's masks count from its own start: a mask
    // at 2 appended to 10 bytes moves to 12.
    const std::size_t shift = fData.size();
    fData.insert(fData.end(), other.fData.begin(), other.fData.end());
    for (const auto& [offset, size] : other.fMasks) fMasks.emplace_back(offset + shift, size);
    return *this;
}

std::vector<std::uint8_t> Masked(std::vector<std::uint8_t> bytes,
                                 const std::vector<std::pair<std::size_t, std::size_t>>& masks) {
    for (const auto& [offset, size] : masks) {
        // Written as a subtraction so that a huge size cannot wrap around and pass the check.
        if (offset > bytes.size() || size > bytes.size() - offset) throw std::out_of_range("mask beyond the bytes");
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), size, 0);
    }
    return bytes;
}

testing::AssertionResult SameBytes(const std::vector<std::uint8_t>& actual, const std::vector<std::uint8_t>& expected) {
    const std::size_t common = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (actual[i] != expected[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "first difference at offset %zu: 0x%02X, expected 0x%02X", i, actual[i],
                          expected[i]);
            return testing::AssertionFailure() << text;
        }
    }
    // Reached only when the common part is equal, so a size failure means that one sequence is the
    // beginning of the other.
    if (actual.size() != expected.size()) {
        return testing::AssertionFailure() << "size " << actual.size() << ", expected " << expected.size();
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult SameBytes(const std::vector<std::uint8_t>& actual, const Bytes& expected) {
    return SameBytes(actual, expected.Data());
}

std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 4) throw std::out_of_range("u32 beyond the bytes");
    // Each byte is widened before the shift; otherwise it would be promoted to int, and a high
    // byte of 0x80 or more would reach the sign bit.
    return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
           std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

}  // namespace rescomp_test
