// A readable listing of a plug-in's resources, for the `vellix resources` command and for
// looking at what a build produced.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "resources/ResourceStore.h"

namespace vellix {

enum class IdKind { Class, Interface, Implementation, Widget };

// The symbol of an ID ("kKeepTogetherObserverBoss"), or an empty string for none.
using NameLookup = std::function<std::string(IdKind, std::uint32_t)>;

// Every resource with its type, ID, language, size and decoded form; unknown types as a
// hex dump. A resource that fails to parse shows its error and the listing goes on.
std::string DumpResources(const ResourceStore& store, const NameLookup& names);

// A copy of the bytes of one resource; throws ResourceError when there is none.
std::vector<std::uint8_t> RawResource(const ResourceStore& store, std::uint32_t type, std::uint32_t id);

}  // namespace vellix
