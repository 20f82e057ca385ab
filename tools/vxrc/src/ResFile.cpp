/*
 * Serialises linked resources into a Windows .res file held in memory. WriteResFile puts an empty
 * entry first, then checks that a resource's numbers fit 16 bits and its size fits 32. WriteEntry
 * narrows without checks of its own, so those checks must come before it.
 */
#include "vxrc/ResFile.h"

#include <limits>
#include <string>

#include "vx/formats/ByteWriter.h"

namespace vxrc {

using vx::formats::ByteWriter;

namespace {
constexpr std::uint32_t kHeaderSize = 32;
// Says that the next 16-bit word is a number; a .res reader would otherwise take the field for a
// UTF-16 name.
constexpr std::uint16_t kNumbered = 0xFFFF;

void WriteEntry(ByteWriter& out, std::uint32_t type, std::uint32_t id, std::uint16_t flags, std::uint16_t language,
                std::span<const std::uint8_t> data) {
    out.U32(static_cast<std::uint32_t>(data.size()));
    // Fixed because type and ID are both numbers: 8 bytes of sizes, 8 of type and ID, 16 of the
    // remaining fields.
    out.U32(kHeaderSize);
    out.U16(kNumbered);
    out.U16(static_cast<std::uint16_t>(type));
    out.U16(kNumbered);
    out.U16(static_cast<std::uint16_t>(id));
    out.U32(0);  // data version
    out.U16(flags);
    out.U16(language);
    out.U32(0);  // version
    out.U32(0);  // characteristics
    out.Bytes(data);
    // Padding is not counted in the data size: 5 bytes are recorded as 5 and take up 8.
    out.AlignTo4();
}

void CheckNumber(const Resource& resource, std::uint32_t value, const char* what) {
    if (value > std::numeric_limits<std::uint16_t>::max()) {
        throw CompileError(resource.where, std::string("the ") + what + " " + std::to_string(value) +
                                               " does not fit the 16 bits of a numbered .res entry");
    }
}
}  // namespace

std::vector<std::uint8_t> WriteResFile(const std::vector<Resource>& linked) {
    ByteWriter out;
    // The empty entry of type 0 and ID 0 marks the file as a 32-bit .res.
    WriteEntry(out, 0, 0, 0, 0, {});
    for (const auto& resource : linked) {
        CheckNumber(resource, resource.type, "type");
        CheckNumber(resource, resource.id, "ID");
        CheckNumber(resource, resource.language, "language");
        if (resource.data.size() > std::numeric_limits<std::uint32_t>::max() - kHeaderSize) {
            throw CompileError(resource.where, "the resource would exceed 4 GiB");
        }
        WriteEntry(out, resource.type, resource.id, kResMemoryFlags, static_cast<std::uint16_t>(resource.language),
                   resource.data);
    }
    return out.Take();
}

}  // namespace vxrc
