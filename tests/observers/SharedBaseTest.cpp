// The start/end boxes and the two keep-lines radio buttons each share an intermediate base.
// Vellix and Scrivel reach the observers through their tables of operations and build them
// at the size the class gives, so a shared base must add no operation and no data: an
// operation that a subclass adds still takes the first slot after its framework base's
// last one, and each observer keeps the size its framework base and own members give.
#include <gtest/gtest.h>

#include "observers/base/EditBoxAttributeObserver.h"
#include "observers/base/TriStateCheckBoxAttributeObserver.h"
#include "observers/keep/KeepAllLinesObserver.h"
#include "observers/keep/KeepFirstNLinesObserver.h"
#include "observers/keep/KeepFromToObserver.h"
#include "observers/keep/KeepLastNLinesObserver.h"
#include "observers/keep/KeepLinesRadioButtonObserver.h"
#include "observers/keep/KeepStartEndBoxObserver.h"
#include "support/VirtualSlot.h"

namespace {

using vxtest::VirtualSlot;

// A class that adds one operation to Base: it lands in the first free slot of Base's table.
template <typename Base>
struct AddsOneOperation : Base {
    virtual void Added() {}
};

// The start/end boxes as they were before they shared a base: the edit box and their one
// flag, fStartEndMode.
struct EditBoxWithModeFlag : EditBoxAttributeObserver {
    bool16 fStartEndMode;
};

TEST(SharedObserverBases, AddNoOperationToTheirFrameworkBase) {
    EXPECT_EQ(VirtualSlot(&AddsOneOperation<KeepStartEndBoxObserver>::Added),
              VirtualSlot(&AddsOneOperation<EditBoxAttributeObserver>::Added));
    EXPECT_EQ(VirtualSlot(&AddsOneOperation<KeepLinesRadioButtonObserver>::Added),
              VirtualSlot(&AddsOneOperation<TriStateCheckBoxAttributeObserver>::Added));
}

static_assert(sizeof(KeepFirstNLinesObserver) == sizeof(EditBoxWithModeFlag));
static_assert(sizeof(KeepLastNLinesObserver) == sizeof(EditBoxWithModeFlag));
static_assert(sizeof(KeepAllLinesObserver) == sizeof(TriStateCheckBoxAttributeObserver));
static_assert(sizeof(KeepFromToObserver) == sizeof(TriStateCheckBoxAttributeObserver));

}  // namespace
