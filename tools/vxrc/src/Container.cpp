#include "vxrc/Container.h"

#include <limits>

#include "vxrc/ByteWriter.h"

namespace vxrc {

namespace {
constexpr std::uint8_t kMagic[] = {'V', 'X', 'R', 'S'};
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kEntrySize = 20;
constexpr std::size_t kLargest = std::numeric_limits<std::uint32_t>::max();

std::size_t Aligned(std::size_t offset) { return (offset + 3) / 4 * 4; }
}  // namespace

std::vector<std::uint8_t> WriteContainer(const std::vector<Resource>& linked) {
    std::vector<std::size_t> offsets;
    std::size_t next = Aligned(kHeaderSize + kEntrySize * linked.size());
    for (const auto& resource : linked) {
        if (resource.data.size() > kLargest || next > kLargest - resource.data.size()) {
            throw CompileError(resource.where, "the container would exceed 4 GiB");
        }
        offsets.push_back(next);
        next = Aligned(next + resource.data.size());
    }

    ByteWriter out;
    out.Bytes(kMagic);
    out.U32(kContainerFormatVersion);
    out.U32(static_cast<std::uint32_t>(linked.size()));
    for (std::size_t i = 0; i < linked.size(); ++i) {
        out.U32(linked[i].type);
        out.U32(linked[i].id);
        out.U32(linked[i].language);
        out.U32(static_cast<std::uint32_t>(offsets[i]));
        out.U32(static_cast<std::uint32_t>(linked[i].data.size()));
    }
    for (const auto& resource : linked) {
        out.AlignTo4();
        out.Bytes(resource.data);
    }
    return out.Take();
}

}  // namespace vxrc
