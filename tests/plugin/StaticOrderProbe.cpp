// The probe linked first, and what both probes note.
#include "StaticOrderProbe.h"

#include "plugin/KeepResourceAccess.h"

namespace {
StaticOrderSeen gSeenAtStart;
StaticOrderSeen* gSeenAtEnd = nullptr;

// Vellix's constructor gives the record its leading field, which is zero in the static
// storage before it, and its destructor marks it ended.
bool RecordBuilt() { return gPlugInResourceFileInfo.fLeading != 0; }
bool RecordLive() { return RecordBuilt() && !gPlugInResourceFileInfo.fEnded; }
}  // namespace

StaticOrderProbe::StaticOrderProbe(bool StaticOrderSeen::*built, bool StaticOrderSeen::*live) : fLive(live) {
    gSeenAtStart.*built = RecordBuilt();
}

StaticOrderProbe::~StaticOrderProbe() {
    if (gSeenAtEnd) gSeenAtEnd->*fLive = RecordLive();
}

extern "C" const StaticOrderSeen* StaticOrderSeenAtStart() { return &gSeenAtStart; }

extern "C" void WatchStaticEnd(StaticOrderSeen* into) { gSeenAtEnd = into; }

namespace {
StaticOrderProbe gFirstProbe(&StaticOrderSeen::builtBeforeFirstProbe, &StaticOrderSeen::liveAtFirstProbesEnd);
}
