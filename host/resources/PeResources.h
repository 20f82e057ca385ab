// Reads the resources of a PE image (a Windows DLL or program) from the bytes of its file:
// the resource directory that the image's data directories name, mapped to the file through
// the section table, and its tree of type, ID and language down to each resource's data.
// Portable code: any system can list a Windows plug-in's resources.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "resources/ResourceStore.h"

namespace vellix {

// True when the bytes begin as a PE image does ("MZ").
bool LooksLikePeImage(std::span<const std::uint8_t> file);

// Every resource of the image, sorted by type, ID and language; the data spans point into
// `file`. Every offset and size is checked against the file before it is read; a fault
// throws ResourceError naming `fileName`, the offset and what was expected. Resources are
// numbered and in language 0x0409, as plug-ins store them.
std::vector<ResourceEntry> ReadPeResources(std::span<const std::uint8_t> file, const std::string& fileName);

}  // namespace vellix
