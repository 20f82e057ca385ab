/*
 * Turns a source map into a table of locale and resource ID pairs, headed by the resource type
 * they share and their count. It also records one reference per pair, which LinkResources later
 * checks against the compiled resources.
 */
#include "vx/formats/ByteWriter.h"
#include "vxrc/ResourceEncoders.h"

namespace vxrc {

using vx::formats::ByteWriter;

void EncodeLocaleIndex(const SourceNode& fields, Resource& resource) {
    fields.AllowOnly({"id", "type", "entries"});
    const std::uint32_t indexedType = fields.Field("type").U32();
    const auto entries = fields.Field("entries").Items();
    ByteWriter out;
    out.U32(indexedType);
    out.U32(static_cast<std::uint32_t>(entries.size()));
    for (const auto& entry : entries) {
        entry.AllowOnly({"locale", "resource"});
        out.U32(entry.Field("locale").U32());
        const SourceNode indexed = entry.Field("resource");
        const std::uint32_t id = indexed.U32();
        out.U32(id);
        // The place of the ID is kept so that a failed link points at this entry.
        resource.references.push_back({indexedType, id, indexed.Where()});
    }
    resource.data = out.Take();
}

}  // namespace vxrc
