#include "vx/formats/ByteWriter.h"
#include "vxrc/ResourceEncoders.h"
#include "vxrc/StoredForms.h"

namespace vxrc {

void EncodeDependency(const SourceNode& fields, Resource& resource) {
    fields.AllowOnly({"id", "plugin", "name", "version", "trailing-zeros"});
    ByteWriter out;
    out.I32(fields.Field("plugin").I32());
    WriteCString(out, fields.Field("name"));
    for (const auto& part : fields.Field("version").Items(2)) out.U32(part.U32());
    out.Zeros(fields.Field("trailing-zeros").U16());
    resource.data = out.Take();
}

}  // namespace vxrc
