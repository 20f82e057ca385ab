// The plug-in's resource file record is the first static object its library builds and the
// last it ends, wherever the linker places the record's unit: the probes' library links it
// last of the plug-in's units.
#include <gtest/gtest.h>

#include "StaticOrderProbe.h"
#include "platform/SharedLibrary.h"

namespace {

TEST(StaticOrder, TheRecordIsBuiltFirstAndEndedLastAlsoWhenItsUnitIsLinkedLast) {
    StaticOrderSeen atStart;
    StaticOrderSeen atEnd;
    {
        const vellix::SharedLibrary library(VX_STATIC_ORDER_LIBRARY);
        const auto seen = reinterpret_cast<StaticOrderSeenAtStartFunction>(library.Export("StaticOrderSeenAtStart"));
        const auto watch = reinterpret_cast<WatchStaticEndFunction>(library.Export("WatchStaticEnd"));
        ASSERT_NE(seen, nullptr);
        ASSERT_NE(watch, nullptr);
        atStart = *seen();
        watch(&atEnd);
    }
    EXPECT_TRUE(atStart.builtBeforeFirstProbe);
    EXPECT_TRUE(atStart.builtBeforeLastProbe);
    EXPECT_TRUE(atEnd.liveAtFirstProbesEnd);
    EXPECT_TRUE(atEnd.liveAtLastProbesEnd);
}

}  // namespace
