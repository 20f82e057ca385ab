// The resources of a plug-in's resource file: those the loader read when it loaded the
// plug-in, so that opening views and registering strings do not read the file again; or,
// for a file that no loaded plug-in names, read anew.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "resources/ResourceStore.h"

namespace vellix {

// The resources read already for a resource file (a loaded plug-in's), or null.
using LoadedResources = std::function<const ResourceStore*(const std::string& file)>;

class FileResources {
public:
    // Throws ResourceError when the file must be read and cannot be.
    FileResources(const std::string& file, const LoadedResources& loaded);
    const ResourceStore& operator*() const { return *fStore; }
    const ResourceStore* operator->() const { return fStore; }

private:
    std::unique_ptr<ResourceStore> fRead;
    const ResourceStore* fStore;
};

}  // namespace vellix
