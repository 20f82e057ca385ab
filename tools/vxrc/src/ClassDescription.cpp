#include "vx/formats/ByteWriter.h"
#include "vxrc/ResourceEncoders.h"
#include "vxrc/StoredForms.h"

namespace vxrc {

void EncodeClassDescription(const SourceNode& fields, Resource& resource) {
    fields.AllowOnly({"id", "name", "class", "parent", "bindings"});
    ByteWriter out;
    WriteCString(out, fields.Field("name"));
    out.U32(fields.Field("class").U32());
    out.U32(fields.Field("parent").U32());
    for (const auto& binding : fields.Field("bindings").Items()) {
        binding.AllowOnly({"interface", "implementation"});
        out.U32(binding.Field("interface").U32());
        out.U32(binding.Field("implementation").U32());
    }
    out.U32(0);
    resource.data = out.Take();
}

}  // namespace vxrc
