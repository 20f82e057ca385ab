/*
 * Checks the selection rules of a list box in single and multiple mode, for calls made by the
 * program and for the user's choice through SelectItems, and then the value of a UID list control.
 * The fixture gives each test a list of five items with nothing recorded yet. One test walks a
 * single list through a chain of steps and compares the selected set, the broadcast and the
 * derived indexes after each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "HostIDs.h"
#include "HostTest.h"
#include "RecordingObserver.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlStates.h"
#include "widgets/UserActions.h"

namespace vellix::test {
namespace {

const std::vector<Notification> kListChanged = {{kControlValueChangedMsg, kListSelectionIID}};

class ListControlsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        fListBox = Make(kListBoxWidgetBoss);
        fList = Query<IListSelection>(fListBox);
        // Done before the observer is attached, so the setup leaves nothing to take.
        fList->SetItemCount(5);
        Listen(fListBox.get(), fObserver, {kListSelectionIID});
    }
    void TearDown() override {
        // Released before the base TearDown, which would otherwise count the list box as left
        // alive.
        fList.reset();
        fListBox.reset();
        HostTest::TearDown();
    }
    std::set<std::int32_t> Selected() {
        std::set<std::int32_t> selected;
        // Asks item by item, which gives a result independent of CountSelected and the index
        // getters that are checked against it.
        for (std::int32_t i = 0; i < fList->CountItems(); ++i) {
            if (fList->IsSelected(i)) selected.insert(i);
        }
        return selected;
    }

    InterfacePtr<IDtUnknown> fListBox;
    InterfacePtr<IListSelection> fList;
    RecordingObserver fObserver;
};

TEST_F(ListControlsTest, TheSelectionFollowsEachStep) {
    struct Step {
        const char* what;
        std::function<void(IListSelection&)> act;
        std::set<std::int32_t> selected;
        bool broadcast;
    };
    // The steps share one list, and each starts from what the last one left, so their order
    // matters. In single mode adding 3 replaces 2, and SelectAll does nothing. Cutting the list to
    // three items drops 3 and 4 from {1, 2, 3, 4}, and going back to single mode keeps the lowest,
    // 1. Neither of these two broadcasts, although the selection shrinks.
    const std::vector<Step> steps = {
        {"select 2", [](auto& l) { l.Select(2, kTrue16, kTrue16); }, {2}, true},
        {"add 3 to a single selection", [](auto& l) { l.AddToSelection(3, kTrue16, kTrue16); }, {3}, true},
        {"select all in single mode", [](auto& l) { l.SelectAll(kTrue16, kTrue16); }, {3}, false},
        {"multiple selection", [](auto& l) { l.SetMultipleSelection(kTrue16); }, {3}, false},
        {"add 1", [](auto& l) { l.AddToSelection(1, kTrue16, kTrue16); }, {1, 3}, true},
        {"add 1 again", [](auto& l) { l.AddToSelection(1, kTrue16, kTrue16); }, {1, 3}, false},
        {"add an item that is not there", [](auto& l) { l.AddToSelection(5, kTrue16, kTrue16); }, {1, 3}, false},
        {"select all", [](auto& l) { l.SelectAll(kTrue16, kTrue16); }, {0, 1, 2, 3, 4}, true},
        {"remove 0", [](auto& l) { l.RemoveFromSelection(0, kTrue16, kTrue16); }, {1, 2, 3, 4}, true},
        {"fewer items", [](auto& l) { l.SetItemCount(3); }, {1, 2}, false},
        {"single selection again", [](auto& l) { l.SetMultipleSelection(kFalse16); }, {1}, false},
        {"select none", [](auto& l) { l.Select(-1, kTrue16, kTrue16); }, {}, true},
        {"quietly", [](auto& l) { l.Select(0, kTrue16, kFalse16); }, {0}, false},
        {"deselect all", [](auto& l) { l.DeselectAll(kTrue16, kTrue16); }, {}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*fList);
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_EQ(fObserver.Take(), step.broadcast ? kListChanged : std::vector<Notification>{});
        EXPECT_EQ(fList->GetSelectedIndex(), step.selected.empty() ? -1 : *step.selected.begin());
        // The set is sorted, so its ends are the lowest and highest index. Last selected therefore
        // means the highest, not the most recent: after 1 is added to {3} it is still 3.
        EXPECT_EQ(fList->GetLastSelected(), step.selected.empty() ? -1 : *step.selected.rbegin());
        EXPECT_EQ(fList->CountSelected(), static_cast<std::int32_t>(step.selected.size()));
    }
}

TEST_F(ListControlsTest, AUsersSelectionOfSeveralItemsIsOneChange) {
    fList->SetMultipleSelection(kTrue16);
    const std::int32_t items[] = {4, 1, 2};

    EXPECT_TRUE(SelectItems(fListBox.get(), items));
    EXPECT_EQ(Selected(), (std::set<std::int32_t>{1, 2, 4}));
    // One notification for three items, so an observer never hears of a half-made selection.
    EXPECT_EQ(fObserver.Take(), kListChanged);
    // The anchor is the item given last, here 2, which is neither the lowest nor the highest of 4,
    // 1 and 2.
    EXPECT_EQ(fList->GetAnchor(), 2);

    EXPECT_TRUE(SelectItems(fListBox.get(), items));
    EXPECT_TRUE(fObserver.Take().empty()) << "the same items again";
    // Item 1 exists but 7 lies beyond the five items, and one bad index is enough for the call to
    // be refused.
    const std::int32_t outside[] = {1, 7};
    EXPECT_FALSE(SelectItems(fListBox.get(), outside));
    // An empty choice is valid and clears the selection.
    EXPECT_TRUE(SelectItems(fListBox.get(), {}));
    EXPECT_TRUE(Selected().empty());
}

TEST_F(ListControlsTest, ASingleSelectionListTakesOneItemAtATime) {
    const std::int32_t two[] = {1, 2};
    // Several items are refused as a whole in single mode; the list does not fall back to one of
    // them.
    EXPECT_FALSE(SelectItems(fListBox.get(), two));
    EXPECT_TRUE(fObserver.Take().empty());
    const std::int32_t one[] = {2};
    EXPECT_TRUE(SelectItems(fListBox.get(), one));
    EXPECT_EQ(Selected(), std::set<std::int32_t>{2});
}

TEST_F(ListControlsTest, AUIDListControlHandsOutCopiesOfItsList) {
    InterfacePtr<IDtUnknown> control = Make(kUIDListWidgetBoss);
    InterfacePtr<IUIDListValue> value = Query<IUIDListValue>(control);
    RecordingObserver observer;
    Listen(control.get(), observer, {kUIDListValueIID});
    EXPECT_EQ(value->GetList(), nullptr) << "no list until one is set";

    EXPECT_TRUE(ChooseObjects(control.get(), UIDList({7, 9})));
    // Sets the same contents again with notify on. The single notification expected below is the
    // one from ChooseObjects, so equal lists count as no change.
    value->SetList(UIDList({7, 9}), kTrue16, kTrue16);

    EXPECT_EQ(observer.Take(), (std::vector<Notification>{{kControlValueChangedMsg, kUIDListValueIID}}));
    UIDListCopy copy(value->GetList());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*copy, UIDList({7, 9}));
    // Appends to the caller's copy only. The list fetched afterwards still has two entries, which
    // shows that the control's own value was not touched.
    copy->Append(11);
    copy.reset();
    const UIDListCopy again(value->GetList());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Length(), 2u);
}

}  // namespace
}  // namespace vellix::test
