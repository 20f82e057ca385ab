// Builds expected resource bytes from tables of values, independently of the compiler.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace rescomp_test {

class Bytes {
public:
    Bytes() = default;
    // Raw bytes, such as code page 1252 text written with \x escapes.
    explicit Bytes(std::initializer_list<std::uint8_t> bytes) : fData(bytes) {}

    Bytes& U16(std::uint16_t value);
    Bytes& U32(std::uint32_t value);
    Bytes& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
    Bytes& Double(double value);
    Bytes& Zeros(std::size_t count);
    // Text bytes as given, then one zero byte.
    Bytes& CString(const std::string& raw);
    // Marker 1, 16-bit byte count, the bytes as given.
    Bytes& Stored(const std::string& raw);
    // UTF-16LE of ASCII text, then a zero unit.
    Bytes& Utf16(const std::string& ascii);
    // Appends another builder, keeping its masked ranges.
    Bytes& Append(const Bytes& other);
    // Marks the bytes appended by the callback as varying between layouts.
    template <typename Build>
    Bytes& Varying(Build&& build) {
        const std::size_t start = fData.size();
        build(*this);
        fMasks.emplace_back(start, fData.size() - start);
        return *this;
    }

    std::size_t Size() const { return fData.size(); }
    const std::vector<std::uint8_t>& Data() const { return fData; }
    const std::vector<std::pair<std::size_t, std::size_t>>& Masks() const { return fMasks; }

private:
    std::vector<std::uint8_t> fData;
    std::vector<std::pair<std::size_t, std::size_t>> fMasks;
};

// The bytes with the given ranges set to zero.
std::vector<std::uint8_t> Masked(std::vector<std::uint8_t> bytes,
                                 const std::vector<std::pair<std::size_t, std::size_t>>& masks);

// Equal bytes, or a failure that names the first differing offset.
testing::AssertionResult SameBytes(const std::vector<std::uint8_t>& actual, const std::vector<std::uint8_t>& expected);
testing::AssertionResult SameBytes(const std::vector<std::uint8_t>& actual, const Bytes& expected);

std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t offset);

}  // namespace rescomp_test
