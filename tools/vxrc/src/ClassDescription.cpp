/*
 * Turns the fields of one class description into the bytes of its resource: the values are
 * gathered in a record, which the format layer then writes out. The 'id' key is allowed but not
 * read here.
 */
#include "vx/formats/Records.h"
#include "vxrc/ResourceEncoders.h"
#include "vxrc/StoredForms.h"

namespace vxrc {

void EncodeClassDescription(const SourceNode& fields, Resource& resource) {
    fields.AllowOnly({"id", "name", "class", "parent", "bindings"});
    vx::formats::ClassDescription description;
    description.name = NameBytes(fields.Field("name"));
    description.classID = fields.Field("class").U32();
    description.parent = fields.Field("parent").U32();
    // Bindings keep the order in which the source lists them.
    for (const auto& binding : fields.Field("bindings").Items()) {
        binding.AllowOnly({"interface", "implementation"});
        description.bindings.push_back({binding.Field("interface").U32(), binding.Field("implementation").U32()});
    }
    ByteWriter out;
    vx::formats::WriteClassDescription(out, description);
    resource.data = out.Take();
}

}  // namespace vxrc
