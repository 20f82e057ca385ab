// A stream that an implementation reads its persistent data from, or writes it to.
// Numbers are little-endian; a read past the end throws vx::StreamError.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "vx/DtString.h"
#include "vx/IDtUnknown.h"

class IDtStream : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kDtStreamIID;

    virtual bool16 IsReading() = 0;                             // slot 3
    virtual bool16 IsWriting() = 0;                             // slot 4
    virtual void XferBytes(void* data, std::size_t count) = 0;  // slot 5
    virtual void XferInt16(std::int16_t& value) = 0;            // slot 6
    virtual void XferInt32(std::int32_t& value) = 0;            // slot 7
    virtual void XferUInt32(std::uint32_t& value) = 0;          // slot 8
    virtual void XferDouble(double& value) = 0;                 // slot 9
    // A stored string: 32-bit marker 1, 16-bit byte count, code page 1252 bytes.
    virtual void XferStoredString(DtString& value) = 0;  // slot 10
    virtual std::size_t GetPosition() = 0;               // slot 11
    virtual std::size_t GetLength() = 0;                 // slot 12
};

namespace vx {
class StreamError : public std::runtime_error {
public:
    StreamError(std::size_t offset, const std::string& expected)
        : std::runtime_error("at offset " + std::to_string(offset) + ": expected " + expected), fOffset(offset) {}
    std::size_t Offset() const { return fOffset; }

private:
    std::size_t fOffset;
};
}  // namespace vx
