// The plug-in's resource file record is the first static object its DLL builds and the
// last it ends, as the Windows compiler's runtime runs a DLL's static objects (the .CRT$XC
// sections at the attach notice, the exit list in reverse at the detach notice), also when
// the record's unit is linked last: the probes' DLL links it after the plug-in's other units,
// between a probe linked first and one linked last.
#include "../../plugin/StaticOrderProbe.h"
#include "TestRunner.h"
#include "platform/SharedLibrary.h"

WINTEST(order, TheRecordIsBuiltFirstAndEndedLast) {
    StaticOrderSeen atStart;
    StaticOrderSeen atEnd;
    {
        const vellix::SharedLibrary library(VX_STATIC_ORDER_LIBRARY);
        const auto seen = reinterpret_cast<StaticOrderSeenAtStartFunction>(library.Export("StaticOrderSeenAtStart"));
        const auto watch = reinterpret_cast<WatchStaticEndFunction>(library.Export("WatchStaticEnd"));
        cases.Expect(seen && watch, "the probes' DLL exports what they saw");
        if (!seen || !watch) return;
        atStart = *seen();
        watch(&atEnd);
    }
    cases.Expect(atStart.builtBeforeFirstProbe, "the record was built before the probe linked first");
    cases.Expect(atStart.builtBeforeLastProbe, "the record was built before the probe linked last");
    cases.Expect(atEnd.liveAtFirstProbesEnd, "the record lived when the probe linked first ended");
    cases.Expect(atEnd.liveAtLastProbesEnd, "the record lived when the probe linked last ended");
}
