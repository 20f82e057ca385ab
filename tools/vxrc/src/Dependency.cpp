/*
 * Gathers the fields of one dependency in a record and lets the format layer write its bytes.
 */
#include "vx/formats/Records.h"
#include "vxrc/ResourceEncoders.h"
#include "vxrc/StoredForms.h"

namespace vxrc {

void EncodeDependency(const SourceNode& fields, Resource& resource) {
    fields.AllowOnly({"id", "plugin", "name", "version", "trailing-zeros"});
    vx::formats::DependencyRecord record;
    record.plugInID = fields.Field("plugin").I32();
    record.name = NameBytes(fields.Field("name"));
    // Exactly two numbers, major first: [2, 5] gives major version 2 and minor version 5.
    const auto version = fields.Field("version").Items(2);
    record.majorVersion = version[0].U32();
    record.minorVersion = version[1].U32();
    // The count is only checked here; it is not stored in the record.
    ExpectTrailingZeros(fields.Field("trailing-zeros"), vx::formats::kDependencyTrailingZeros);
    ByteWriter out;
    vx::formats::WriteDependency(out, record);
    resource.data = out.Take();
}

}  // namespace vxrc
