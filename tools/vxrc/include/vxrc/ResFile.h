// The .res form of the resources, as the Windows resource tools exchange them and as windres
// turns them into the resource section of a library: an empty entry first, then one entry
// per resource: a header of 32 bytes (data size, header size 32, type as 0xFFFF and a 16-bit
// number, ID likewise, data version 0, memory flags, language, version 0, characteristics
// 0), then the data, then zero bytes up to a multiple of 4. All little-endian.
#pragma once

#include <cstdint>
#include <vector>

#include "vxrc/Resource.h"

namespace vxrc {

// Moveable, pure and discardable: what the resource tools write for every resource.
inline constexpr std::uint16_t kResMemoryFlags = 0x0030;

// The resources must be linked (sorted, no duplicates). Throws CompileError at a resource
// whose type or ID does not fit the 16 bits of a numbered entry.
std::vector<std::uint8_t> WriteResFile(const std::vector<Resource>& linked);

}  // namespace vxrc
