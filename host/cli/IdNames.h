// Names of the IDs that Vellix and Scrivel publish, for listings.
#pragma once

#include "objects/ClassTable.h"
#include "resources/ResourceDump.h"

namespace vellix {

// Looks up the published symbols; classes also by the names their descriptions store.
NameLookup PublishedNames(const ClassTable* classes = nullptr);

}  // namespace vellix
