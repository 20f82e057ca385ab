// Checks every resource of a plug-in library before Vellix takes it in, so that a
// malformed one refuses the plug-in at load time instead of failing later in a panel.
#pragma once

#include <map>

#include "resources/ResourceStore.h"
#include "resources/WidgetLayout.h"

namespace vellix {

// The parents that the file's own class descriptions give; descriptions that fail to
// parse give none.
std::map<ClassID, ClassID> ParentsInFile(const ResourceStore& store);
ClassParents ParentLookup(const std::map<ClassID, ClassID>& parents);

// Parses every resource of a known type and checks that each locale index names
// resources of its type that the file holds. Throws ResourceError for the first fault.
void CheckResources(const ResourceStore& store);

}  // namespace vellix
