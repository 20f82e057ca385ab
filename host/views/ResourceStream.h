// A reading stream over the bytes of one resource, for widgets that read their blocks. A
// limit keeps a widget from reading past the end of the child it belongs to.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "vx/IDtStream.h"

namespace vellix {

class ResourceStream final : public IDtStream {
public:
    explicit ResourceStream(std::span<const std::uint8_t> data);

    // Not counted: the stream lives on the reader's stack for one view.
    IDtUnknown* QueryInterface(InterfaceID iid) override;
    void AddRef() override {}
    void Release() override {}
    bool16 IsReading() override { return kTrue16; }
    bool16 IsWriting() override { return kFalse16; }
    void XferBytes(void* data, std::size_t count) override;
    void XferInt16(std::int16_t& value) override;
    void XferInt32(std::int32_t& value) override;
    void XferUInt32(std::uint32_t& value) override;
    void XferDouble(double& value) override;
    void XferStoredString(DtString& value) override;
    std::size_t GetPosition() override { return fPosition; }
    std::size_t GetLength() override { return fData.size(); }

    std::uint32_t ReadUInt32();
    // Reads may not go past `end` until PopLimit; limits nest.
    void PushLimit(std::size_t end);
    void PopLimit();
    std::size_t Limit() const { return fLimits.empty() ? fData.size() : fLimits.back(); }

private:
    std::span<const std::uint8_t> Take(std::size_t count, const char* what);

    std::span<const std::uint8_t> fData;
    std::size_t fPosition = 0;
    std::vector<std::size_t> fLimits;
};

}  // namespace vellix
