// Reads little-endian values from the bytes of one file or resource. Every read checks the
// bytes that remain first and throws FormatError naming the file or resource, the offset
// and what was expected there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vx::formats {

class ByteReader {
public:
    // `name` says whose bytes these are, e.g. "type 100 ID 4 in /x/Corvalle.so".
    // `baseOffset` is where `data` starts within that file or resource, so that offsets in
    // messages count from its start.
    ByteReader(std::span<const std::uint8_t> data, std::string name, std::size_t baseOffset = 0);

    std::uint8_t U8(std::string_view what);
    std::uint16_t U16(std::string_view what);
    std::uint32_t U32(std::string_view what);
    std::uint64_t U64(std::string_view what);
    std::int32_t I32(std::string_view what);
    // IEEE binary64 from 8 little-endian bytes.
    double Double(std::string_view what);
    // 8-bit characters up to a zero byte; the zero byte is consumed.
    std::string CString(std::string_view what);
    // Marker 1 (32-bit), byte count (16-bit), then that many bytes: the text's code page
    // 1252 bytes as stored.
    std::string StoredString(std::string_view what);
    std::span<const std::uint8_t> Bytes(std::size_t count, std::string_view what);
    // `count` bytes that must all be zero.
    void Zeros(std::size_t count, std::string_view what);
    // A reader over the next `count` bytes, which this reader skips; its offsets still
    // count from the start of the file or resource.
    ByteReader Sub(std::size_t count, std::string_view what);

    // Offset of the next byte, counted from the start of the file or resource.
    std::size_t Offset() const { return fBaseOffset + fPosition; }
    std::size_t Remaining() const { return fData.size() - fPosition; }
    const std::string& Name() const { return fName; }
    // Throws unless every byte was read; `what` names what should have ended here.
    void ExpectEnd(std::string_view what) const;
    // Throws "expected EXPECTED, N bytes remain" unless `count` items of at least `each`
    // bytes fit in what remains; checked before anything is reserved for them.
    void ExpectRoom(std::uint64_t count, std::size_t each, std::string_view expected) const;
    // Throws FormatError "NAME, offset N: MESSAGE" at the current offset.
    [[noreturn]] void Fail(std::string_view message) const;
    [[noreturn]] void FailAt(std::size_t offset, std::string_view message) const;

private:
    std::span<const std::uint8_t> Take(std::size_t count, std::string_view what);

    std::span<const std::uint8_t> fData;
    std::string fName;
    std::size_t fBaseOffset;
    std::size_t fPosition = 0;
};

// Throws FormatError "NAME, offset N: MESSAGE": how every reader of the layer fails.
[[noreturn]] void FailAt(const std::string& name, std::uint64_t offset, std::string_view message);

// Throws "NAME, offset OFFSET: expected WHAT (SIZE bytes) inside the file of N bytes" unless
// the range lies inside a file of `fileSize` bytes; overflow-safe.
void ExpectInsideFile(const std::string& name, std::uint64_t fileSize, std::uint64_t offset, std::uint64_t size,
                      std::string_view what);

}  // namespace vx::formats
