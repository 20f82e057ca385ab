// The records that Vellix reads from a plug-in's resources without any of its code taking
// part. Each parser consumes exactly the resource's bytes and throws ResourceError, naming
// the resource, the offset and what was expected, on anything else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/ResourceStore.h"
#include "vx/formats/Records.h"

namespace vellix {

// Types 100, 119 and 117: the class descriptions, the version record and the dependency
// record, as the format layer lays them out.
using vx::formats::ClassBinding;
using vx::formats::ClassDescription;
using vx::formats::DependencyRecord;
using vx::formats::PlugInVersionRecord;
ClassDescription ParseClassDescription(const ResourceEntry& entry, const std::string& fileName);
PlugInVersionRecord ParsePlugInVersion(const ResourceEntry& entry, const std::string& fileName);
DependencyRecord ParseDependency(const ResourceEntry& entry, const std::string& fileName);

// Type 16: standard version information, as Windows stores a version resource.
struct VersionInfo {
    std::uint16_t fileVersion[4] = {};
    std::uint16_t productVersion[4] = {};
    std::uint32_t flagsMask = 0;
    std::uint32_t flags = 0;
    std::uint32_t os = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    struct StringValue {
        std::string key;    // UTF-8
        std::string value;  // UTF-8
    };
    std::string stringTableKey;  // "040904B0"
    std::vector<StringValue> strings;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> translations;  // language, code page
};
VersionInfo ParseVersionInfo(const ResourceEntry& entry, const std::string& fileName);

}  // namespace vellix
