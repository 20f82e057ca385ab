// An IDtStream over bytes in memory: reads a span that the caller keeps alive, or writes
// into bytes of its own. Numbers are little-endian; a read past the end throws
// vx::StreamError naming the data, the offset and what was expected. The stream is owned
// by whoever made it: it is not reference counted.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "vx/IDtStream.h"

namespace vellix {

class ByteStream final : public IDtStream {
public:
    // `name` names the data in errors, e.g. "control data of widget 0x4E0B".
    static ByteStream Reader(std::span<const std::uint8_t> data, std::string name);
    static ByteStream Writer(std::string name);

    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;
    ~ByteStream() = default;

    IDtUnknown* QueryInterface(InterfaceID iid) override;
    void AddRef() override {}
    void Release() override {}

    bool16 IsReading() override { return ToBool16(fReading); }
    bool16 IsWriting() override { return ToBool16(!fReading); }
    void XferBytes(void* data, std::size_t count) override;
    void XferInt16(std::int16_t& value) override;
    void XferInt32(std::int32_t& value) override;
    void XferUInt32(std::uint32_t& value) override;
    void XferDouble(double& value) override;
    void XferStoredString(DtString& value) override;
    std::size_t GetPosition() override { return fPosition; }
    std::size_t GetLength() override { return fReading ? fInput.size() : fOutput.size(); }

    // Bytes not read yet, up to the limit.
    std::size_t Remaining() const { return fReading ? Limit() - fPosition : 0; }
    // Reads may not go past `end` until PopLimit, as a child widget may not read past its
    // own length; limits nest, and an inner one never reaches beyond an outer one.
    void PushLimit(std::size_t end);
    void PopLimit();
    std::size_t Limit() const { return fLimits.empty() ? fInput.size() : fLimits.back(); }
    // What a writer wrote.
    const std::vector<std::uint8_t>& Written() const { return fOutput; }

private:
    ByteStream(bool reading, std::span<const std::uint8_t> input, std::string name);

    // The next `count` bytes, checked against the end; advances past them.
    std::span<const std::uint8_t> Take(std::size_t count, const char* what);
    void Put(std::span<const std::uint8_t> bytes);
    std::uint64_t XferLittleEndian(std::uint64_t value, std::size_t size, const char* what);

    bool fReading;
    std::span<const std::uint8_t> fInput;
    std::vector<std::uint8_t> fOutput;
    std::size_t fPosition = 0;
    std::vector<std::size_t> fLimits;
    std::string fName;
};

}  // namespace vellix
