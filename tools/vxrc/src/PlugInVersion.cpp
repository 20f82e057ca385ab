#include "vx/formats/ByteWriter.h"
#include "vxrc/ResourceEncoders.h"
#include "vxrc/StoredForms.h"

namespace vxrc {

void EncodePlugInVersion(const SourceNode& fields, Resource& resource) {
    fields.AllowOnly({"id", "leading", "plugin", "first", "second", "zero", "build", "name", "trailing-zeros"});
    ByteWriter out;
    out.U32(fields.Field("leading").U32());
    out.I32(fields.Field("plugin").I32());
    for (const char* pair : {"first", "second"}) {
        for (const auto& part : fields.Field(pair).Items(2)) out.U32(part.U32());
    }
    out.U32(fields.Field("zero").U32());
    out.U32(fields.Field("build").U32());
    WriteCString(out, fields.Field("name"));
    out.Zeros(fields.Field("trailing-zeros").U16());
    resource.data = out.Take();
}

}  // namespace vxrc
