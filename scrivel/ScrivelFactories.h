// The implementations that Scrivel offers Vellix.
#pragma once

#include "vx/Types.h"

namespace scrivel {

// Hands every factory of the plug-in, with the plug-in reference, to the registry of
// gApplication; does nothing when there is no application object or no registry.
void RegisterFactories(PlugInRef plugIn);

}  // namespace scrivel
