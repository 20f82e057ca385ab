/*
 * Checks that a drop-down list keeps its selection on the same entry while entries come and go,
 * and that calls which change nothing stay silent. Entries and selection are two interfaces of one
 * object, so an edit through the first is checked through the second. Fill puts the list back to
 * known contents before each case, and Entries reads them back as one string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostTest.h"
#include "RecordingObserver.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlStates.h"
#include "widgets/UserActions.h"

namespace vellix::test {
namespace {

// The pair is the same whichever interface made the change, with the selection reported ahead of
// the entries.
const std::vector<Notification> kValueChanged = {{kControlValueChangedMsg, kDropDownSelectionIID},
                                                 {kControlValueChangedMsg, kStringListIID}};

class DropDownListTest : public HostTest {
protected:
    void SetUp() override {
        // The base comes first because Make needs the running application.
        HostTest::SetUp();
        fDropDown = Make(kDropDownListWidgetBoss);
        fEntries = Query<IStringList>(fDropDown);
        fSelection = Query<IDropDownSelection>(fDropDown);
        Listen(fDropDown.get(), fObserver, {kDropDownSelectionIID, kStringListIID});
    }
    void TearDown() override {
        // The holders must let go before the base TearDown, which compares object and reference
        // counts and then ends the application.
        fSelection.reset();
        fEntries.reset();
        fDropDown.reset();
        HostTest::TearDown();
    }
    // Entries "A" to "D" with `selected` selected, quietly.
    void Fill(std::int32_t selected) {
        fEntries->RemoveAll(kFalse16, kFalse16);
        for (const char* entry : {"A", "B", "C", "D"}) {
            fEntries->AddString(DtString::FromCString(entry), IStringList::kAtEnd, kFalse16, kFalse16);
        }
        // Selecting comes after the entries are in, because an index outside the list is ignored.
        // With -1 the refilled list is left without a selection.
        fSelection->Select(selected, kFalse16, kFalse16);
        fObserver.Take();
    }
    std::string Entries() {
        std::string all;
        // Entries are single letters here, so the joined string shows both contents and order:
        // "ABD" means that "C" is gone.
        for (std::int32_t i = 0; i < fEntries->CountStrings(); ++i) all += fEntries->GetString(i).ToUTF8();
        return all;
    }

    InterfacePtr<IDtUnknown> fDropDown;
    InterfacePtr<IStringList> fEntries;
    InterfacePtr<IDropDownSelection> fSelection;
    RecordingObserver fObserver;
};

TEST_F(DropDownListTest, RemovingAnEntryMovesTheSelectionWithItsEntry) {
    const struct {
        std::int32_t selected;
        std::int32_t removed;
        const char* entries;
        std::int32_t selectedAfter;
    } cases[] = {
        {2, 2, "ABD", -1}, {2, 0, "BCD", 1}, {1, 0, "BCD", 0}, {2, 3, "ABC", 2}, {-1, 1, "ACD", -1}, {0, 0, "BCD", -1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE("selected " + std::to_string(test.selected) + ", removed " + std::to_string(test.removed));
        Fill(test.selected);

        fEntries->RemoveString(test.removed, kTrue16, kTrue16);

        EXPECT_EQ(Entries(), test.entries);
        EXPECT_EQ(fSelection->GetSelectedIndex(), test.selectedAfter);
        EXPECT_EQ(fSelection->HasSelection(), test.selectedAfter >= 0);
        // Expected even where the index stays the same, as in {2, 3}, because the entries have
        // changed.
        EXPECT_EQ(fObserver.Take(), kValueChanged);
    }
}

TEST_F(DropDownListTest, AddingAnEntryMovesTheSelectionWithItsEntry) {
    const struct {
        std::int32_t position;
        const char* entries;
        std::int32_t selectedAfter;
    } cases[] = {
        {0, "xABCD", 2},  {1, "AxBCD", 2},  {2, "ABxCD", 1}, {IStringList::kAtEnd, "ABCDx", 1},
        {99, "ABCDx", 1}, {-7, "ABCDx", 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE("at " + std::to_string(test.position));
        Fill(1);

        fEntries->AddString(DtString::FromCString("x"), test.position, kTrue16, kTrue16);

        EXPECT_EQ(Entries(), test.entries);
        EXPECT_EQ(fSelection->GetSelectedIndex(), test.selectedAfter);
        EXPECT_EQ(fObserver.Take(), kValueChanged);
    }
}

TEST_F(DropDownListTest, FindStringWantsTheExactEntry) {
    Fill(-1);
    EXPECT_EQ(fEntries->FindString(DtString::FromCString("C")), 2);
    EXPECT_EQ(fEntries->FindString(DtString::FromCString("c")), -1);
    EXPECT_EQ(fEntries->FindString(DtString::FromCString("C ")), -1);
    EXPECT_EQ(fEntries->FindString(DtString()), -1);
}

TEST_F(DropDownListTest, CallsThatChangeNothingBroadcastNothing) {
    Fill(1);
    fEntries->RemoveString(4, kTrue16, kTrue16);
    fEntries->RemoveString(-1, kTrue16, kTrue16);
    fSelection->Select(1, kTrue16, kTrue16);
    fSelection->Select(4, kTrue16, kTrue16);
    fSelection->Select(-2, kTrue16, kTrue16);
    // This call does change the list; it is silent because its notify flag is off. Appending
    // leaves the selected index at 1.
    fEntries->AddString(DtString::FromCString("quiet"), IStringList::kAtEnd, kTrue16, kFalse16);

    EXPECT_TRUE(fObserver.Take().empty());
    EXPECT_EQ(fSelection->GetSelectedIndex(), 1);

    // A real change at the end proves that the observer was listening all along.
    fSelection->Deselect(kTrue16, kTrue16);
    EXPECT_EQ(fObserver.Take(), kValueChanged);
    EXPECT_EQ(fSelection->GetSelectedIndex(), -1);
}

TEST_F(DropDownListTest, PickingAnEntryIsAUserChange) {
    Fill(0);

    EXPECT_TRUE(PickEntry(fDropDown.get(), 3));
    EXPECT_EQ(fObserver.Take(), kValueChanged);
    EXPECT_EQ(fSelection->GetSelectedIndex(), 3);
    // An index outside the list is refused and the earlier pick stays. That includes -1, so
    // picking cannot clear the selection.
    EXPECT_FALSE(PickEntry(fDropDown.get(), 4));
    EXPECT_FALSE(PickEntry(fDropDown.get(), -1));
    EXPECT_EQ(fSelection->GetSelectedIndex(), 3);
}

}  // namespace
}  // namespace vellix::test
