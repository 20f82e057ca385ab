/*
 * Reads a version map into a PlugInVersionRecord and leaves the byte layout to WritePlugInVersion.
 */
#include "vx/formats/Records.h"
#include "vxrc/ResourceEncoders.h"
#include "vxrc/StoredForms.h"

namespace vxrc {

void EncodePlugInVersion(const SourceNode& fields, Resource& resource) {
    fields.AllowOnly({"id", "leading", "plugin", "first", "second", "zero", "build", "name", "trailing-zeros"});
    vx::formats::PlugInVersionRecord record;
    record.leading = fields.Field("leading").U32();
    record.plugInID = fields.Field("plugin").I32();
    // Items(2) throws on another count, so both indexes below are in range.
    const auto first = fields.Field("first").Items(2);
    record.majorVersion = first[0].U32();
    record.minorVersion = first[1].U32();
    const auto second = fields.Field("second").Items(2);
    record.secondMajor = second[0].U32();
    record.secondMinor = second[1].U32();
    record.zeroValue = fields.Field("zero").U32();
    record.buildValue = fields.Field("build").U32();
    record.name = NameBytes(fields.Field("name"));
    // The count is compared, not stored in the record: a source whose number differs from the
    // layout's constant fails here, before the record is written.
    ExpectTrailingZeros(fields.Field("trailing-zeros"), vx::formats::kPlugInVersionTrailingZeros);
    ByteWriter out;
    vx::formats::WritePlugInVersion(out, record);
    resource.data = out.Take();
}

}  // namespace vxrc
