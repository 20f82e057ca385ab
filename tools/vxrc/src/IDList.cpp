/*
 * Writes the number of IDs and then the IDs in source order: 7 and 9 become the values 2, 7, 9.
 */
#include "vx/formats/ByteWriter.h"
#include "vxrc/ResourceEncoders.h"

namespace vxrc {

using vx::formats::ByteWriter;

void EncodeIDList(const SourceNode& fields, Resource& resource) {
    fields.AllowOnly({"id", "ids"});
    const auto ids = fields.Field("ids").Items();
    ByteWriter out;
    out.U32(static_cast<std::uint32_t>(ids.size()));
    for (const auto& id : ids) out.U32(id.U32());
    resource.data = out.Take();
}

}  // namespace vxrc
