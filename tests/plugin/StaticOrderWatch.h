// Loads the static-order probes' library, asks what the probes saw as it was loaded, and
// has them note what they see as it is unloaded again.
#pragma once

#include "StaticOrderProbe.h"
#include "io/FilePath.h"

struct StaticOrderWatched {
    bool exported = false;  // the library exports what the probes saw
    StaticOrderSeen atStart;
    StaticOrderSeen atEnd;
};

StaticOrderWatched WatchStaticOrder(const vellix::FilePath& library);
