// An exception from a host call in the middle of a show or an edit passes out of the
// observers with every guard back at rest and every reference released (the fixture
// checks the host's accounting at the end of each test).
#include <gtest/gtest.h>

#include <functional>

#include "ObserverFixture.h"
#include "plugin/CorvalleID.h"
#include "support/CaseName.h"
#include "widgets/UserActions.h"

namespace observertest {
namespace {

// Makes a named host call throw at successive points of a show or an edit, and checks after each
// round that every observer in the panel has released its guards. The rounds share one panel, so
// damage from an early fault would carry into later ones. A closing show and edit, with no fault
// armed, prove that the panel still works.
struct FaultCase {
    const char* name;
    const char* operation;
    bool edit;  // else a new selection is shown
};

class AFault : public ObserverTest, public testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override {
        ObserverTest::SetUp();
        BuildKeepPanel();
        OpenPanel();
        SelectParagraphs({{{kKeepTogetherAttributeBoss, kTrue16}, {kKeepAllLinesAttributeBoss, kFalse16}}});
    }

    void ExpectEveryObserverAtRest(std::uint32_t nth) {
        for (IDtUnknown* widget : {keepWithNext, fromTo, allLines, firstLines, lastLines, keepTogether, breakBefore}) {
            const auto& observer = ObserverOf<AttributeObserver>(widget);
            EXPECT_EQ(observer.BusyCount(), 0u) << "call " << nth;
            EXPECT_FALSE(observer.InUpdate()) << "call " << nth;
            EXPECT_FALSE(observer.Refreshing()) << "call " << nth;
        }
    }
};

TEST_P(AFault, LeavesTheGuardsAtRestAndThePanelWorking) {
    const FaultCase& c = GetParam();
    std::uint32_t thrown = 0;
    // Each round fails a later call, so the exception leaves from a different depth. Rounds beyond
    // the number of calls made simply finish.
    for (std::uint32_t nth = 1; nth <= 12; ++nth) {
        vx::ArmFault(c.operation, nth);
        try {
            if (c.edit) {
                // Gives 2 to 9, then 1 to 4, so each round types a number different from the last
                // and there is an edit to process.
                vellix::TypeText(firstLines, Text(std::to_string(nth % 9 + 1)));
            } else {
                SelectParagraphs({{{kKeepTogetherAttributeBoss, ToBool16(nth % 2)},
                                   {kKeepAllLinesAttributeBoss, kFalse16},
                                   {kKeepFirstNLinesAttributeBoss, static_cast<std::int32_t>(nth)},
                                   {kBreakBeforeAttributeBoss, static_cast<std::int32_t>(nth % 6)}}});
            }
        } catch (const vx::InjectedFault&) {
            ++thrown;
        }
        // A round with fewer than nth calls leaves the fault armed, and it would otherwise go off
        // in the checks or the next round.
        vx::DisarmFaults();
        ExpectEveryObserverAtRest(nth);
    }
    // Without this, an operation name that matches no call would pass with nothing tested.
    EXPECT_GT(thrown, 0u) << "no call of " << c.operation << " was made";

    SelectParagraphs({{{kKeepTogetherAttributeBoss, kTrue16},
                       {kKeepAllLinesAttributeBoss, kFalse16},
                       {kKeepFirstNLinesAttributeBoss, 7},
                       {kBreakBeforeAttributeBoss, 2}}});
    EXPECT_EQ(TextOf(firstLines), "7");
    EXPECT_TRUE(IsEnabled(firstLines));
    EXPECT_EQ(SelectedEntry(breakBefore), 3);
    Type(firstLines, "9");
    // The rounds above have selected other paragraphs, so the current one is found as the last in
    // the story and not at index 0.
    EXPECT_EQ(ParagraphValue(document->GetStory().CountParagraphs() - 1, kKeepFirstNLinesAttributeBoss), 9);
}

// Broadcast is failed on both paths; SetNumber and Select are failed while showing, and
// CreateObject while editing.
INSTANTIATE_TEST_SUITE_P(Table, AFault,
                         testing::Values(FaultCase{"SetNumberWhileShowing", "SetNumber", false},
                                         FaultCase{"SelectWhileShowing", "Select", false},
                                         FaultCase{"BroadcastWhileShowing", "Broadcast", false},
                                         FaultCase{"BroadcastWhileEditing", "Broadcast", true},
                                         FaultCase{"CreateObjectWhileEditing", "CreateObject", true}),
                         vxtest::CaseName());

}  // namespace
}  // namespace observertest
