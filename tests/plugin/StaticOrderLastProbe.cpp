// The probe linked last.
#include "StaticOrderProbe.h"

namespace {
StaticOrderProbe gLastProbe(&StaticOrderSeen::builtBeforeLastProbe, &StaticOrderSeen::liveAtLastProbesEnd);
}
