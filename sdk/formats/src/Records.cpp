/*
 * Converts class descriptions, plug-in version records and dependency records between bytes and
 * structs, with one reader and one writer for each. The two must handle the same fields in the
 * same order, since the stored data has no field tags; the two version tables help by driving both
 * directions. Each reader also checks that its record ends where the data does, so the ByteReader
 * passed in must cover exactly one record.
 */
#include "vx/formats/Records.h"

#include <array>
#include <string_view>
#include <utility>

#include "vx/formats/Hex.h"

namespace vx::formats {
namespace {

// The numbers of the version record after its plug-in ID, in stored order.
constexpr std::array<std::pair<std::uint32_t PlugInVersionRecord::*, std::string_view>, 6> kVersionNumbers = {{
    {&PlugInVersionRecord::majorVersion, "the major version"},
    {&PlugInVersionRecord::minorVersion, "the minor version"},
    {&PlugInVersionRecord::secondMajor, "the second major version"},
    {&PlugInVersionRecord::secondMinor, "the second minor version"},
    {&PlugInVersionRecord::zeroValue, "the zero value"},
    {&PlugInVersionRecord::buildValue, "the build value"},
}};

// The least version of the required plug-in, after its name.
constexpr std::array<std::pair<std::uint32_t DependencyRecord::*, std::string_view>, 2> kRequiredVersion = {{
    {&DependencyRecord::majorVersion, "the required major version"},
    {&DependencyRecord::minorVersion, "the required minor version"},
}};

// The zero bytes that end a record, and then nothing more.
void ReadTrailingZeros(ByteReader& reader, std::size_t count, std::string_view record) {
    reader.Zeros(count, "the trailing bytes");
    reader.ExpectEnd(record);
}

}  // namespace

// Bindings are stored as pairs without a count, closed by a 0 in place of an interface ID: the
// values 5, 9, 7, 12, 0 give two bindings, 5 to 9 and 7 to 12.
ClassDescription ReadClassDescription(ByteReader& reader) {
    ClassDescription description;
    description.name = reader.CString("the class name");
    description.classID = reader.U32("the class ID");
    description.parent = reader.U32("the parent class ID");
    for (;;) {
        const std::uint32_t iid = reader.U32("an interface ID or the 0 that ends the bindings");
        // Tested before an implementation ID is read, because the closing 0 has no partner.
        if (iid == 0) break;
        description.bindings.push_back({iid, reader.U32("the implementation ID of interface " + Hex(iid))});
    }
    reader.ExpectEnd("the class description");
    return description;
}

void WriteClassDescription(ByteWriter& out, const ClassDescription& description) {
    out.CString(description.name);
    out.U32(description.classID);
    out.U32(description.parent);
    for (const ClassBinding& binding : description.bindings) {
        out.U32(binding.iid);
        out.U32(binding.implementation);
    }
    // Written even when there are no bindings. No binding may have the interface ID 0, as the
    // reader would stop there and find data left over.
    out.U32(0);
}

PlugInVersionRecord ReadPlugInVersion(ByteReader& reader) {
    PlugInVersionRecord record;
    record.leading = reader.U32("the leading value");
    record.plugInID = reader.I32("the plug-in ID");
    // Adding, removing or moving a table entry changes the stored layout for reader and writer
    // alike.
    for (const auto& [number, what] : kVersionNumbers) record.*number = reader.U32(what);
    record.name = reader.CString("the plug-in name");
    ReadTrailingZeros(reader, kPlugInVersionTrailingZeros, "the version record");
    return record;
}

void WritePlugInVersion(ByteWriter& out, const PlugInVersionRecord& record) {
    out.U32(record.leading);
    out.I32(record.plugInID);
    for (const auto& [number, what] : kVersionNumbers) out.U32(record.*number);
    out.CString(record.name);
    out.Zeros(kPlugInVersionTrailingZeros);
}

DependencyRecord ReadDependency(ByteReader& reader) {
    DependencyRecord record;
    record.plugInID = reader.I32("the required plug-in ID");
    // Here the name comes before the version numbers, the reverse of the version record.
    record.name = reader.CString("the required plug-in name");
    for (const auto& [number, what] : kRequiredVersion) record.*number = reader.U32(what);
    ReadTrailingZeros(reader, kDependencyTrailingZeros, "the dependency record");
    return record;
}

void WriteDependency(ByteWriter& out, const DependencyRecord& record) {
    out.I32(record.plugInID);
    out.CString(record.name);
    for (const auto& [number, what] : kRequiredVersion) out.U32(record.*number);
    out.Zeros(kDependencyTrailingZeros);
}

}  // namespace vx::formats
