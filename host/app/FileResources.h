// The resources of a plug-in's resource file: those the loader read when it loaded the
// plug-in, so that opening views and registering strings do not read the file again; or,
// for a file that no loaded plug-in names, read anew.
#pragma once

#include <memory>
#include <string>

#include "resources/ResourceStore.h"

namespace vellix {

class FileResources {
public:
    // Throws ResourceError when the file must be read and cannot be.
    explicit FileResources(const std::string& file);
    const ResourceStore& operator*() const { return *fStore; }
    const ResourceStore* operator->() const { return fStore; }

private:
    std::unique_ptr<ResourceStore> fRead;
    const ResourceStore* fStore;
};

}  // namespace vellix
