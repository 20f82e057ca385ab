// The version record (type 119) and the dependency record (type 117) of a plug-in.
#include "resources/Records.h"
#include "resources/ResourceStore.h"
#include "vx/formats/ByteReader.h"

namespace vellix {

using vx::formats::ByteReader;

PlugInVersionRecord ParsePlugInVersion(const ResourceEntry& entry, const std::string& fileName) {
    ByteReader reader(entry.data, DescribeResource(fileName, entry.type, entry.id));
    PlugInVersionRecord record;
    record.leading = reader.U32("the leading value");
    record.plugInID = reader.I32("the plug-in ID");
    record.majorVersion = reader.U32("the major version");
    record.minorVersion = reader.U32("the minor version");
    record.secondMajor = reader.U32("the second major version");
    record.secondMinor = reader.U32("the second minor version");
    record.zeroValue = reader.U32("the zero value");
    record.buildValue = reader.U32("the build value");
    record.name = reader.CString("the plug-in name");
    reader.Zeros(5, "the trailing bytes");
    reader.ExpectEnd("the version record");
    return record;
}

DependencyRecord ParseDependency(const ResourceEntry& entry, const std::string& fileName) {
    ByteReader reader(entry.data, DescribeResource(fileName, entry.type, entry.id));
    DependencyRecord record;
    record.plugInID = reader.I32("the required plug-in ID");
    record.name = reader.CString("the required plug-in name");
    record.majorVersion = reader.U32("the required major version");
    record.minorVersion = reader.U32("the required minor version");
    reader.Zeros(6, "the trailing bytes");
    reader.ExpectEnd("the dependency record");
    return record;
}

}  // namespace vellix
