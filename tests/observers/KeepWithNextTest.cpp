// The keep-with-next controls: the numeric box of the panel, and the check box class that
// no view uses, which is bound to no attribute.
#include <gtest/gtest.h>

#include "ObserverFixture.h"
#include "ScriptedTarget.h"
#include "observers/keep/KeepWithNextObserver.h"
#include "plugin/CorvalleID.h"

namespace observertest {
namespace {

class KeepWithNextTest : public ObserverTest {
protected:
    void SetUp() override {
        ObserverTest::SetUp();
        BuildKeepPanel();
        checkBox = AddWidget(kKeepWithNextObserverBoss);
        OpenPanel();
    }
    IDtUnknown* checkBox = nullptr;
};

TEST_F(KeepWithNextTest, TheBoxShowsTheLinesOrEmptyForDifferingParagraphsAndAppliesATypedNumber) {
    SelectParagraphs({{{kKeepWithNextNLinesAttributeBoss, 2}}, {{kKeepWithNextNLinesAttributeBoss, 2}}});
    EXPECT_EQ(TextOf(keepWithNext), "2");

    SelectParagraphs({{{kKeepWithNextNLinesAttributeBoss, 1}}, {{kKeepWithNextNLinesAttributeBoss, 3}}});
    EXPECT_EQ(TextOf(keepWithNext), "");
    EXPECT_TRUE(IsEnabled(keepWithNext));

    Type(keepWithNext, "4");
    EXPECT_EQ(ParagraphValue(2, kKeepWithNextNLinesAttributeBoss), 4);
    EXPECT_EQ(ParagraphValue(3, kKeepWithNextNLinesAttributeBoss), 4);
    EXPECT_EQ(TextOf(keepWithNext), "4");
}

TEST_F(KeepWithNextTest, TheCheckBoxStaysOffAndDisabledAndChangesNoAttribute) {
    for (bool16 keepTogetherValue : {kFalse16, kTrue16}) {
        SelectParagraphs({{{kKeepTogetherAttributeBoss, keepTogetherValue}, {kKeepWithNextNLinesAttributeBoss, 3}}});
        EXPECT_NE(StateOf(checkBox), ITriState::State::kOn);
        EXPECT_FALSE(IsEnabled(checkBox));
    }
    // A change of the control from the program notifies as a click would.
    InterfacePtr<ITriState> box(checkBox);
    box->Select(kTrue16, kTrue16);
    EXPECT_EQ(ParagraphValue(1, kKeepWithNextNLinesAttributeBoss), 3);
    EXPECT_EQ(ParagraphValue(1, kKeepTogetherAttributeBoss), kTrue16);

    // Without an attribute class nothing is created, so nothing is applied.
    ScriptedTarget target(app->ApplicationObject(), kKeepTogetherAttributeBoss, kKeepTogetherAttributeBoss, {1});
    const std::size_t liveObjects = app->Objects().Accounting().LiveObjects();
    EXPECT_FALSE(ObserverOf<KeepWithNextObserver>(checkBox).ApplyToTarget(&target));
    EXPECT_EQ(app->Objects().Accounting().LiveObjects(), liveObjects);
    EXPECT_TRUE(target.fApplied.empty());
}

}  // namespace
}  // namespace observertest
