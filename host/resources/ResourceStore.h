// The resources of one plug-in library, behind one small interface so that another way of
// storing them can stand beside the ELF section.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "io/FilePath.h"
#include "vx/formats/FormatError.h"
#include "vx/formats/ResourceEntry.h"

namespace vellix {

// A malformed file or resource. The message names the file or resource, the offset and
// what was expected there. The format layer's readers throw it.
using ResourceError = vx::formats::FormatError;
using vx::formats::ResourceEntry;

class ResourceStore {
public:
    virtual ~ResourceStore() = default;
    // The file the resources were read from, for messages.
    virtual const std::string& FileName() const = 0;
    // Every resource, sorted by type, then ID, then language.
    virtual const std::vector<ResourceEntry>& Entries() const = 0;

    // The resource of that type and ID (language 0x0409), or null.
    const ResourceEntry* Find(std::uint32_t type, std::uint32_t id) const;
    std::vector<const ResourceEntry*> OfType(std::uint32_t type) const;
};

// Reads the resources of a library file: the .vxrsrc section of an ELF library or the
// resource section of a PE image, checking every offset and size against the file before
// reading.
std::unique_ptr<ResourceStore> OpenLibraryResources(const FilePath& file);

// "type 100 ID 4 in /path/Corvalle.so": how messages name a resource.
std::string DescribeResource(const std::string& fileName, std::uint32_t type, std::uint32_t id);

}  // namespace vellix
