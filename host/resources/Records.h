// The records that Vellix reads from a plug-in's resources without any of its code taking
// part. Each parser consumes exactly the resource's bytes and throws ResourceError, naming
// the resource, the offset and what was expected, on anything else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/ResourceStore.h"

namespace vellix {

// Type 100: a class, its parent and its interface-to-implementation bindings.
struct ClassBinding {
    std::uint32_t iid = 0;
    std::uint32_t implementation = 0;
    friend bool operator==(const ClassBinding&, const ClassBinding&) = default;
};
struct ClassDescription {
    std::string name;  // empty for an unnamed class
    std::uint32_t classID = 0;
    std::uint32_t parent = 0;  // 0 for none
    std::vector<ClassBinding> bindings;
};
ClassDescription ParseClassDescription(const ResourceEntry& entry, const std::string& fileName);

// Type 119: the plug-in's version record.
struct PlugInVersionRecord {
    std::uint32_t leading = 0;
    std::int32_t plugInID = 0;
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t secondMajor = 0;
    std::uint32_t secondMinor = 0;
    std::uint32_t zeroValue = 0;
    std::uint32_t buildValue = 0;
    std::string name;
};
PlugInVersionRecord ParsePlugInVersion(const ResourceEntry& entry, const std::string& fileName);

// Type 117: the plug-in that this one needs, with the least version.
struct DependencyRecord {
    std::int32_t plugInID = 0;
    std::string name;
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
};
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
