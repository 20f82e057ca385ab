/*
 * Writes a table of string pairs: locale, header value and pair count, then the two strings of a
 * pair side by side, in source order.
 */
#include "vx/formats/ByteWriter.h"
#include "vxrc/ResourceEncoders.h"
#include "vxrc/StoredForms.h"

namespace vxrc {

void EncodeStringTable(const SourceNode& fields, Resource& resource) {
    fields.AllowOnly({"id", "locale", "header-value", "pairs"});
    const auto pairs = fields.Field("pairs").Items();
    ByteWriter out;
    out.U32(fields.Field("locale").U32());
    out.U32(fields.Field("header-value").U32());
    out.U32(static_cast<std::uint32_t>(pairs.size()));
    for (const auto& pair : pairs) {
        // A pair without exactly two texts throws here.
        for (const auto& text : pair.Items(2)) WriteStoredString(out, text);
    }
    resource.data = out.Take();
}

}  // namespace vxrc
