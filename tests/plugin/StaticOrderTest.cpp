// The plug-in's resource file record is the first static object its library builds and the
// last it ends, wherever the linker places the record's unit: the probes' library links it
// last of the plug-in's units.
#include <gtest/gtest.h>

#include "StaticOrderWatch.h"

namespace {

TEST(StaticOrder, TheRecordIsBuiltFirstAndEndedLastAlsoWhenItsUnitIsLinkedLast) {
    const StaticOrderWatched watched = WatchStaticOrder(VX_STATIC_ORDER_LIBRARY);
    ASSERT_TRUE(watched.exported);
    EXPECT_TRUE(watched.atStart.builtBeforeFirstProbe);
    EXPECT_TRUE(watched.atStart.builtBeforeLastProbe);
    EXPECT_TRUE(watched.atEnd.liveAtFirstProbesEnd);
    EXPECT_TRUE(watched.atEnd.liveAtLastProbesEnd);
}

}  // namespace
