// The plug-in's resource file record is the first static object its DLL builds and the
// last it ends, as the Windows compiler's runtime runs a DLL's static objects (the .CRT$XC
// sections at the attach notice, the exit list in reverse at the detach notice), also when
// the record's unit is linked last: the probes' DLL links it after the plug-in's other units,
// between a probe linked first and one linked last.
#include "../../plugin/StaticOrderWatch.h"
#include "TestRunner.h"

WINTEST(order, TheRecordIsBuiltFirstAndEndedLast) {
    const StaticOrderWatched watched = WatchStaticOrder(VX_STATIC_ORDER_LIBRARY);
    cases.Expect(watched.exported, "the probes' DLL exports what they saw");
    cases.Expect(watched.atStart.builtBeforeFirstProbe, "the record was built before the probe linked first");
    cases.Expect(watched.atStart.builtBeforeLastProbe, "the record was built before the probe linked last");
    cases.Expect(watched.atEnd.liveAtFirstProbesEnd, "the record lived when the probe linked first ended");
    cases.Expect(watched.atEnd.liveAtLastProbesEnd, "the record lived when the probe linked last ended");
}
