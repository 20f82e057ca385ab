// The class descriptions (type 100), the version record (type 119) and the dependency
// record (type 117) of a plug-in, each read whole by the format layer.
#include "resources/Records.h"
#include "resources/ResourceStore.h"

namespace vellix {
namespace {

template <typename Read>
auto ReadWhole(const ResourceEntry& entry, const std::string& fileName, Read read) {
    vx::formats::ByteReader reader(entry.data, DescribeResource(fileName, entry.type, entry.id));
    return read(reader);
}

}  // namespace

ClassDescription ParseClassDescription(const ResourceEntry& entry, const std::string& fileName) {
    return ReadWhole(entry, fileName, vx::formats::ReadClassDescription);
}

PlugInVersionRecord ParsePlugInVersion(const ResourceEntry& entry, const std::string& fileName) {
    return ReadWhole(entry, fileName, vx::formats::ReadPlugInVersion);
}

DependencyRecord ParseDependency(const ResourceEntry& entry, const std::string& fileName) {
    return ReadWhole(entry, fileName, vx::formats::ReadDependency);
}

}  // namespace vellix
