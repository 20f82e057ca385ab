// The records that Vellix reads from a plug-in's resources without any of its code taking
// part, each read and written here in one place. Little-endian and packed: a name is 8-bit
// characters and one zero byte, and the numbers after it follow directly, unaligned. Each
// reader consumes exactly the resource's bytes and throws FormatError, naming the
// resource, the offset and what was expected, on anything else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vx/formats/ByteReader.h"
#include "vx/formats/ByteWriter.h"

namespace vx::formats {

// Type 100: a class, its parent and its interface-to-implementation bindings, ended by 0.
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
ClassDescription ReadClassDescription(ByteReader& reader);
void WriteClassDescription(ByteWriter& out, const ClassDescription& description);

// Type 119: the plug-in's version record, ended by zero bytes.
inline constexpr std::size_t kPlugInVersionTrailingZeros = 5;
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
PlugInVersionRecord ReadPlugInVersion(ByteReader& reader);
void WritePlugInVersion(ByteWriter& out, const PlugInVersionRecord& record);

// Type 117: the plug-in that this one needs, with the least version, ended by zero bytes.
inline constexpr std::size_t kDependencyTrailingZeros = 6;
struct DependencyRecord {
    std::int32_t plugInID = 0;
    std::string name;
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
};
DependencyRecord ReadDependency(ByteReader& reader);
void WriteDependency(ByteWriter& out, const DependencyRecord& record);

}  // namespace vx::formats
