// Vellix and Scrivel call the observers through their tables of operations: each
// operation must sit in its slot. A slot numbered after the destructor sits one entry on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "observers/base/AttributeObserver.h"
#include "observers/base/CheckBoxAttributeObserver.h"
#include "observers/base/EditBoxAttributeObserver.h"
#include "observers/base/TriStateCheckBoxAttributeObserver.h"
#include "observers/keep/KeepAllLinesObserver.h"
#include "observers/keep/KeepBreakBeforeObserver.h"
#include "observers/keep/KeepFirstNLinesObserver.h"
#include "observers/keep/KeepFromToObserver.h"
#include "observers/keep/KeepLastNLinesObserver.h"
#include "observers/keep/KeepTogetherObserver.h"
#include "observers/keep/KeepWithNextObserver.h"
#include "support/VirtualSlot.h"

namespace {

using vxtest::AfterDestructor;
using vxtest::VirtualSlot;

// Pairs where the compiler put an operation with where the host expects it. The name serves only
// the failure message.
struct SlotCase {
    std::string operation;
    std::size_t entry;  // the table entry the operation occupies
    std::size_t slot;   // its slot, with the destructor counted once
};

// Checks each row without stopping at the first failure. An operation inserted by mistake shifts
// all those after it, so the first row reported shows where the order broke.
void ExpectSlots(const std::vector<SlotCase>& cases) {
    for (const SlotCase& c : cases) {
        // Slots up to 10 are compared as they stand, and later ones are converted first. Where the
        // destructor takes two table entries, as in the Itanium C++ ABI, slot 9 is entry 9 but
        // slot 11 is entry 12.
        const std::size_t expected = c.slot > 10 ? AfterDestructor(c.slot) : c.slot;
        EXPECT_EQ(c.entry, expected) << c.operation << " belongs in slot " << c.slot;
    }
}

// Fixes the order of the base class that the other observers build on. The numbers follow the
// declaration order of the virtual functions, so moving a declaration or adding one in between
// breaks the rows below it.
TEST(ObserverSlots, AttributeObserverFollowsCObserverAndItsDestructor) {
    using A = AttributeObserver;
    // Slots 7, 8 and 10 have no row. The reserved operations are checked like the others because
    // they hold slots 19 to 39 occupied: removing one would pull every operation added by a
    // subclass forward.
    ExpectSlots({
        {"HandleChange", VirtualSlot(&A::HandleChange), 3},
        {"AutoAttach", VirtualSlot(&A::AutoAttach), 4},
        {"AutoDetach", VirtualSlot(&A::AutoDetach), 5},
        {"SetAttachIID", VirtualSlot(&A::SetAttachIID), 6},
        {"IsEnabled", VirtualSlot(&A::IsEnabled), 9},
        {"ShowValue", VirtualSlot(&A::ShowValue), 11},
        {"WriteControlValue", VirtualSlot(&A::WriteControlValue), 12},
        {"UpdateFromTarget", VirtualSlot(&A::UpdateFromTarget), 13},
        {"ApplyToTarget", VirtualSlot(&A::ApplyToTarget), 14},
        {"EnableControl", VirtualSlot(&A::EnableControl), 15},
        {"DisableControl", VirtualSlot(&A::DisableControl), 16},
        {"ClearControl", VirtualSlot(&A::ClearControl), 17},
        {"RemoveIfUnset", VirtualSlot(&A::RemoveIfUnset), 18},
        {"Reserved19", VirtualSlot(&A::Reserved19), 19},
        {"Reserved20", VirtualSlot(&A::Reserved20), 20},
        {"Reserved21", VirtualSlot(&A::Reserved21), 21},
        {"Reserved22", VirtualSlot(&A::Reserved22), 22},
        {"Reserved23", VirtualSlot(&A::Reserved23), 23},
        {"Reserved24", VirtualSlot(&A::Reserved24), 24},
        {"Reserved25", VirtualSlot(&A::Reserved25), 25},
        {"Reserved26", VirtualSlot(&A::Reserved26), 26},
        {"Reserved27", VirtualSlot(&A::Reserved27), 27},
        {"Reserved28", VirtualSlot(&A::Reserved28), 28},
        {"Reserved29", VirtualSlot(&A::Reserved29), 29},
        {"Reserved30", VirtualSlot(&A::Reserved30), 30},
        {"Reserved31", VirtualSlot(&A::Reserved31), 31},
        {"Reserved32", VirtualSlot(&A::Reserved32), 32},
        {"Reserved33", VirtualSlot(&A::Reserved33), 33},
        {"Reserved34", VirtualSlot(&A::Reserved34), 34},
        {"Reserved35", VirtualSlot(&A::Reserved35), 35},
        {"Reserved36", VirtualSlot(&A::Reserved36), 36},
        {"Reserved37", VirtualSlot(&A::Reserved37), 37},
        {"Reserved38", VirtualSlot(&A::Reserved38), 38},
        {"Reserved39", VirtualSlot(&A::Reserved39), 39},
    });
}

// The base ends at slot 39, so the first operation a direct subclass adds takes 40.
TEST(ObserverSlots, SubclassesAddTheirOperationsFromSlot40) {
    // Slot 40 appears three times without conflict, since the check box, the edit box and the
    // drop-down observer each extend the base separately and have their own table. Within one
    // class the numbers run on, as 40, 41 and 42 for the edit box.
    ExpectSlots({
        {"CheckBox ValueFromAttribute", VirtualSlot(&CheckBoxAttributeObserver::ValueFromAttribute), 40},
        {"CheckBox IsControlOn", VirtualSlot(&CheckBoxAttributeObserver::IsControlOn), 41},
        {"EditBox ReadControlValue", VirtualSlot(&EditBoxAttributeObserver::ReadControlValue), 40},
        {"EditBox ShowNumber", VirtualSlot(&EditBoxAttributeObserver::ShowNumber), 41},
        {"EditBox ShowEmpty", VirtualSlot(&EditBoxAttributeObserver::ShowEmpty), 42},
        {"BreakBefore GetSelectedValue", VirtualSlot(&KeepBreakBeforeObserver::GetSelectedValue), 40},
    });
}

// An override must reuse the slot of the operation it replaces. With a changed signature it would
// become a new operation at the end of the table, and a call through the old slot would still
// reach the base version.
TEST(ObserverSlots, OverridesKeepTheSlotsTheyReplace) {
    // The rows sample different levels: 3 to 5 come from before the destructor, 11 to 14 from the
    // attribute observer, and 40 and 41 from the check box class, whose slots the three-state and
    // radio button observers must keep.
    ExpectSlots({
        {"TriState HandleChange", VirtualSlot(&TriStateCheckBoxAttributeObserver::HandleChange), 3},
        {"TriState ShowValue", VirtualSlot(&TriStateCheckBoxAttributeObserver::ShowValue), 11},
        {"TriState IsControlOn", VirtualSlot(&TriStateCheckBoxAttributeObserver::IsControlOn), 41},
        {"KeepTogether AutoAttach", VirtualSlot(&KeepTogetherObserver::AutoAttach), 4},
        {"KeepTogether AutoDetach", VirtualSlot(&KeepTogetherObserver::AutoDetach), 5},
        {"KeepAllLines WriteControlValue", VirtualSlot(&KeepAllLinesObserver::WriteControlValue), 12},
        {"KeepFromTo ValueFromAttribute", VirtualSlot(&KeepFromToObserver::ValueFromAttribute), 40},
        {"KeepFirstNLines UpdateFromTarget", VirtualSlot(&KeepFirstNLinesObserver::UpdateFromTarget), 13},
        {"KeepLastNLines HandleChange", VirtualSlot(&KeepLastNLinesObserver::HandleChange), 3},
        {"KeepWithNext WriteControlValue", VirtualSlot(&KeepWithNextObserver::WriteControlValue), 12},
        {"BreakBefore ApplyToTarget", VirtualSlot(&KeepBreakBeforeObserver::ApplyToTarget), 14},
    });
}

}  // namespace
