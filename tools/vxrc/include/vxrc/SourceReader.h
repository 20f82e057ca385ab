// The YAML front end: a source is a sequence of resources, each a one-key map from the
// resource kind to its fields, such as "- view: { id: ..., root: ... }".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "vxrc/Resource.h"
#include "vxrc/SymbolTable.h"

namespace vxrc {

// The file name is used in messages and is the path that a view's source record must name.
std::vector<Resource> ReadSource(const std::string& fileName, const std::string& text, const SymbolTable& symbols);
std::vector<Resource> ReadSourceFile(const std::filesystem::path& file, const SymbolTable& symbols);

}  // namespace vxrc
