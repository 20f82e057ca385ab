// The two forms of a plug-in library file whose resources the host reads: an ELF library
// with the .vxrsrc section, and a PE image with its resource section.
#pragma once

#include <filesystem>
#include <memory>

#include "resources/ResourceStore.h"

namespace vellix {

std::unique_ptr<ResourceStore> OpenElfResources(const std::filesystem::path& file);
std::unique_ptr<ResourceStore> OpenPeResources(const std::filesystem::path& file);

}  // namespace vellix
