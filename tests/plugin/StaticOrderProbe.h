// Probes of the order in which a library builds and ends its static objects: the test's
// library links the plug-in's units, its resource file record's unit last, between a probe
// linked first and one linked last. Each probe notes whether the record was built when the
// probe was, and whether the record still lived when the probe ended.
#pragma once

struct StaticOrderSeen {
    bool builtBeforeFirstProbe = false;
    bool builtBeforeLastProbe = false;
    bool liveAtFirstProbesEnd = false;
    bool liveAtLastProbesEnd = false;
};

class StaticOrderProbe {
public:
    StaticOrderProbe(bool StaticOrderSeen::*built, bool StaticOrderSeen::*live);
    ~StaticOrderProbe();
    StaticOrderProbe(const StaticOrderProbe&) = delete;
    StaticOrderProbe& operator=(const StaticOrderProbe&) = delete;

private:
    bool StaticOrderSeen::*fLive;
};

extern "C" {
// What the probes saw as the library was loaded.
using StaticOrderSeenAtStartFunction = const StaticOrderSeen* (*)();
// Where the probes note what they see as the library is unloaded.
using WatchStaticEndFunction = void (*)(StaticOrderSeen* into);
}
