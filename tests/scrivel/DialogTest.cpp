// The "Keep Options" dialog and panel driven as a user drives them: every keep control is
// edited with the user actions, and the story shows the edits when Preview, OK and Cancel
// say it should.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "vx/FaultInjection.h"
#include "vx/Memory.h"
#include "vx/scrivel/IDialogController.h"
#include "vx/widgets/IControlStates.h"
#include "widgets/UserActions.h"

namespace {

using scriveltest::KeepClasses;
using scriveltest::Settings;
using scriveltest::ViewsTest;

// The selected paragraphs; paragraph 1 lies between them and is never edited.
const std::vector<std::int32_t> kSelected = {0, 2};

// The action keeps the pointer and not a copy of the text, so the argument must outlive it, as a
// string literal does.
std::function<bool(IDtUnknown*)> Type(const char* text) {
    return [text](IDtUnknown* box) { return vellix::TypeText(box, DtString::FromUTF8(text)).accepted; };
}
std::function<bool(IDtUnknown*)> Click() {
    return [](IDtUnknown* control) { return vellix::ClickControl(control); };
}
std::function<bool(IDtUnknown*)> Pick(std::int32_t entry) {
    return [entry](IDtUnknown* dropDown) { return vellix::PickEntry(dropDown, entry); };
}

// Ties one user action to its expected effect: `act` runs on the widget `control`, after which
// `attributeClass` must hold `value` in each selected paragraph.
struct EditStep {
    const char* name;
    WidgetID control;
    std::function<bool(IDtUnknown*)> act;
    ClassID attributeClass;
    std::int32_t value;  // what the selected paragraphs carry afterwards
};

// Every keep control, in an order in which each is enabled when its turn comes: the start
// and end boxes need "Keep Lines Together" with "At Start/End of Paragraph".
const std::vector<EditStep> kEdits = {
    {"KeepWithNext", kKeepWithNextLinesWidgetID, Type("3"), kKeepWithNextNLinesAttributeBoss, 3},
    {"KeepTogether", kKeepTogetherWidgetID, Click(), kKeepTogetherAttributeBoss, 1},
    {"StartEnd", kKeepFromToWidgetID, Click(), kKeepAllLinesAttributeBoss, 0},
    {"Start", kKeepFirstNLinesWidgetID, Type("4"), kKeepFirstNLinesAttributeBoss, 4},
    {"End", kKeepLastNLinesWidgetID, Type("5"), kKeepLastNLinesAttributeBoss, 5},
    {"StartParagraph", kBreakBeforeWidgetID, Pick(2), kBreakBeforeAttributeBoss, 3},  // "In Next Frame"
    {"AllLines", kKeepAllLinesWidgetID, Click(), kKeepAllLinesAttributeBoss, 1},
};

// Settings are indexed in the order of KeepClasses(), so the attribute's position there is the
// index to change. The argument is a copy, which leaves the caller's settings as they were; a
// class that is not in the list changes nothing.
Settings WithEdit(Settings settings, const EditStep& step) {
    for (std::size_t index = 0; index < KeepClasses().size(); ++index) {
        if (KeepClasses()[index] == step.attributeClass) settings[index] = step.value;
    }
    return settings;
}

class DialogTest : public ViewsTest {
protected:
    // The story is recorded before a view opens, so `original` is what Cancel must bring back.
    // `edited` starts from paragraph 0 and is used for both selected paragraphs, which holds only
    // while the two begin with equal settings. Edits apply in order and the last one wins:
    // kKeepAllLinesAttributeBoss is set to 0 by StartEnd and ends as 1 by AllLines.
    void SetUp() override {
        ViewsTest::SetUp();
        document.SelectParagraphs(kSelected);
        original = StorySettings();
        edited = original[0];
        for (const EditStep& step : kEdits) edited = WithEdit(edited, step);
    }

    // Asks the current view for its controller on each call, so it follows `view` when a test
    // replaces it. The view must not be null.
    InterfacePtr<IDialogController> Dialog() { return InterfacePtr<IDialogController>(view.get()); }

    void Edit(const EditStep& step) { EXPECT_TRUE(step.act(Widget(step.control))) << step.name << " refused"; }

    // The story with the selected paragraphs carrying `settings`.
    std::vector<Settings> StoryWith(const Settings& settings) {
        // Starting from `original` keeps paragraph 1 in the comparison, so an edit that spilled
        // into it would fail the test.
        std::vector<Settings> story = original;
        for (std::int32_t index : kSelected) story[static_cast<std::size_t>(index)] = settings;
        return story;
    }

    // Needs `view` to be held still: a closed dialog is an object that answers, but is hidden and
    // has no observers attached.
    void ExpectClosed() {
        EXPECT_EQ(Dialog()->IsOpen(), kFalse16);
        InterfacePtr<IControlView> root(view.get());
        EXPECT_EQ(root->IsVisible(), kFalse16);
        EXPECT_EQ(vx::AutoAttachedObservers(), 0u);
    }

    std::vector<Settings> original;
    Settings edited;  // the selected paragraphs' settings after every edit
};

class DialogInLocale : public DialogTest, public testing::WithParamInterface<LocaleCode> {
protected:
    // The locale has to be set before the view opens, because the view's resources are chosen by
    // it. A failed assertion here makes the test framework skip the test body, which uses `view`
    // unchecked.
    void SetUp() override {
        DialogTest::SetUp();
        app->SetLocale(GetParam());
        Open(true);
        ASSERT_TRUE(view);
    }
};

TEST_P(DialogInLocale, PreviewShowsEveryEditAtOnceAndCancelRestores) {
    ASSERT_TRUE(vellix::ClickControl(Widget(kPreviewButtonWidgetID)));
    EXPECT_EQ(Dialog()->GetPreview(), kTrue16);
    Settings expected = original[0];
    for (const EditStep& step : kEdits) {
        Edit(step);
        expected = WithEdit(expected, step);
        EXPECT_EQ(StorySettings(), StoryWith(expected)) << "after " << step.name;
    }
    ASSERT_TRUE(vellix::ClickControl(Widget(kCancelButtonWidgetID)));
    EXPECT_EQ(StorySettings(), original);
    ExpectClosed();
}

// The edits are held by the dialog while the story stays as it was. Turning Preview on writes them
// all, turning it off takes them out of the story without forgetting them, and OK then writes them
// for good.
TEST_P(DialogInLocale, WithoutPreviewTheStoryWaitsForOK) {
    for (const EditStep& step : kEdits) {
        Edit(step);
        EXPECT_EQ(StorySettings(), original) << "after " << step.name;
    }
    IDtUnknown* preview = Widget(kPreviewButtonWidgetID);
    ASSERT_TRUE(vellix::ClickControl(preview));
    EXPECT_EQ(StorySettings(), StoryWith(edited)) << "Preview on";
    ASSERT_TRUE(vellix::ClickControl(preview));
    EXPECT_EQ(StorySettings(), original) << "Preview off";
    ASSERT_TRUE(vellix::ClickControl(Widget(kOKButtonWidgetID)));
    EXPECT_EQ(StorySettings(), StoryWith(edited)) << "OK";
    ExpectClosed();
    views->CloseView(view.get());
    EXPECT_EQ(StorySettings(), StoryWith(edited)) << "closing a closed dialog changes nothing";
}

// English (1101 with 1201), Italian (1103 with 1211), Norwegian (1112 with 1203).
INSTANTIATE_TEST_SUITE_P(Locales, DialogInLocale, testing::Values(1u, 11u, 12u),
                         [](const testing::TestParamInfo<LocaleCode>& locale) {
                             // The test framework accepts only letters, digits and underscores in
                             // these names, hence "Locale11" and the like.
                             return "Locale" + std::to_string(locale.param);
                         });

// `change` gets both the document and the application, so a row can alter the selection or take
// the document away.
struct SelectionChange {
    const char* name;
    std::function<void(vellix::Document&, IDtUnknown* application)> change;
    bool staysOpen;
};

class DialogSelectionChange : public DialogTest, public testing::WithParamInterface<SelectionChange> {};

// The dialog edits the items that were selected when it opened.
TEST_P(DialogSelectionChange, EndsTheDialogOnlyWhenTheItemsChange) {
    Open(true);
    Dialog()->SetPreview(kTrue16);
    // With Preview on, the edit is already in the story when the selection changes. That makes a
    // story put back and a story left alone tell apart afterwards.
    Edit(kEdits[0]);
    const std::vector<Settings> previewed = StoryWith(WithEdit(original[0], kEdits[0]));
    ASSERT_EQ(StorySettings(), previewed);
    GetParam().change(document, app->ApplicationObject());
    // Staying open is not enough: Cancel must still be able to restore the items the dialog
    // started with.
    if (GetParam().staysOpen) {
        EXPECT_EQ(Dialog()->IsOpen(), kTrue16);
        EXPECT_EQ(Dialog()->Cancel(), kTrue16);
        EXPECT_EQ(StorySettings(), original);
    } else {
        // The items it held may be gone: nothing is written back.
        ExpectClosed();
        EXPECT_EQ(StorySettings(), previewed);
    }
}

// The held items are compared in order, so selecting {2, 0} in place of {0, 2} ends the dialog
// just as {1} does.
INSTANTIATE_TEST_SUITE_P(
    Changes, DialogSelectionChange,
    testing::Values(SelectionChange{"SameItemsAgain",
                                    [](vellix::Document& doc, IDtUnknown*) { doc.SelectParagraphs(kSelected); }, true},
                    SelectionChange{"OtherItems", [](vellix::Document& doc, IDtUnknown*) { doc.SelectParagraphs({1}); },
                                    false},
                    SelectionChange{"SameItemsInAnotherOrder",
                                    [](vellix::Document& doc, IDtUnknown*) {
                                        doc.SelectParagraphs({2, 0});
                                    },
                                    false},
                    SelectionChange{"DocumentClosed",
                                    [](vellix::Document&, IDtUnknown* application) {
                                        vellix::SetCurrentDocument(application, nullptr);
                                    },
                                    false}),
    [](const testing::TestParamInfo<SelectionChange>& row) { return row.param.name; });

TEST_F(DialogTest, ALockedStoryDisablesTheControlsAndTakesNoEdit) {
    Open(true);
    Dialog()->SetPreview(kTrue16);
    // The lock comes first and the selection is then repeated, so that the dialog hears of a
    // change and updates its controls. The items are the same ones, which is why it stays open.
    document.GetStory().SetLocked(true);
    document.SelectParagraphs(kSelected);  // what Vellix does when the story is locked
    EXPECT_EQ(Dialog()->IsOpen(), kTrue16);
    EXPECT_FALSE(IsEnabled(Widget(kKeepTogetherWidgetID)));
    EXPECT_FALSE(vellix::ClickControl(Widget(kKeepTogetherWidgetID)));
    // OK succeeds with nothing to apply, since the refused click left no edit behind.
    EXPECT_EQ(Dialog()->OK(), kTrue16);
    EXPECT_EQ(StorySettings(), original);
}

// An empty selection does not keep the dialog from opening. It shows disabled controls, and the OK
// button closes it without touching the story.
TEST_F(DialogTest, WithNothingSelectedTheControlsAreDisabled) {
    document.SelectNothing();
    Open(true);
    EXPECT_EQ(Dialog()->IsOpen(), kTrue16);
    EXPECT_FALSE(IsEnabled(Widget(kKeepWithNextLinesWidgetID)));
    ASSERT_TRUE(vellix::ClickControl(Widget(kOKButtonWidgetID)));
    ExpectClosed();
    EXPECT_EQ(StorySettings(), original);
}

TEST_F(DialogTest, SetPreviewShowsInThePreviewBox) {
    Open(true);
    // The box is asked directly, so the test sees that the program call reaches the widget and not
    // just the controller's own flag.
    InterfacePtr<ICheckBoxState> box(Widget(kPreviewButtonWidgetID));
    Dialog()->SetPreview(kTrue16);
    EXPECT_EQ(box->IsSelected(), kTrue16);
    Dialog()->SetPreview(kFalse16);
    EXPECT_EQ(box->IsSelected(), kFalse16);
    EXPECT_EQ(Dialog()->GetPreview(), kFalse16);
}

TEST_F(DialogTest, AViewReleasedWhileOpenRestoresTheStory) {
    Open(true);
    Dialog()->SetPreview(kTrue16);
    Edit(kEdits[0]);
    ASSERT_NE(StorySettings(), original);
    // The controller from Dialog() was a temporary, so this drops the last reference the test
    // holds while the preview is still in the story. Ending that way has to act as Cancel does.
    view.reset();
    EXPECT_EQ(StorySettings(), original);
    EXPECT_EQ(vx::AutoAttachedObservers(), 0u);
}

class DialogFaultSweep : public DialogTest, public testing::WithParamInterface<const char*> {};

// Each host operation made to throw at each of its calls in turn, while a dialog opens,
// previews an edit and applies it: the selected paragraphs change together or not at all,
// nothing stays attached or alive, and the dialog works afterwards.
TEST_P(DialogFaultSweep, LeavesTheStoryWholeAndTheDialogWorking) {
    // Taken while no view is open, so that each pass can be compared with it once its view is
    // gone.
    const std::size_t memory = vx::LiveAllocations();
    int faults = 0;
    // Pass `nth` makes the nth call of the operation throw. When no fault comes out of a pass, the
    // sweep ends; the bound of 400 keeps it finite if faults never stop.
    for (std::uint32_t nth = 1; nth < 400; ++nth) {
        bool faulted = false;
        vx::ArmFault(GetParam(), nth);
        try {
            view = InterfacePtr<IDtUnknown>::Adopt(views->OpenDialog(kKeepDialogBoss));
            if (view) {
                vellix::ClickControl(Widget(kPreviewButtonWidgetID));
                Edit(kEdits[0]);
                vellix::ClickControl(Widget(kOKButtonWidgetID));
            }
        } catch (const vx::InjectedFault&) {
            faulted = true;
        }
        // Must come before the view is closed: a fault still armed could otherwise go off during
        // the cleanup, outside the try block. The view is closed before counting, because its
        // observers and memory would show up as leftovers.
        vx::DisarmFaults();
        CloseOpenView();
        EXPECT_EQ(vx::AutoAttachedObservers(), 0u) << GetParam() << " #" << nth;
        EXPECT_EQ(vx::LiveAllocations(), memory) << GetParam() << " #" << nth;
        const std::vector<Settings> story = StorySettings();
        // Two states are allowed: untouched, or the edit in both selected paragraphs. Paragraph 0
        // with 3 and paragraph 2 with its old value would be a half-done change and fails.
        EXPECT_TRUE(story == original || story == StoryWith(WithEdit(original[0], kEdits[0])))
            << GetParam() << " #" << nth;
        // Puts back the value the attribute starts with, so the next pass begins from `original`
        // whether or not this one got as far as OK.
        for (std::int32_t index : kSelected) {
            document.GetStory().GetParagraph(index)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 0);
        }
        if (!faulted) break;
        ++faults;
    }
    // An operation the dialog never calls would end the sweep at its first pass with nothing
    // tested, so at least one fault is required.
    EXPECT_GT(faults, 0) << GetParam() << " was never called";
    ASSERT_TRUE(Open(true));
    Edit(kEdits[0]);
    EXPECT_EQ(Dialog()->OK(), kTrue16);
    EXPECT_EQ(StorySettings(), StoryWith(WithEdit(original[0], kEdits[0])));
}

// The strings are the operation names given to ArmFault and also serve as test names.
INSTANTIATE_TEST_SUITE_P(Operations, DialogFaultSweep,
                         testing::Values("Broadcast", "CreateObject", "SetText", "SetNumber", "Select"),
                         [](const testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

// The dialog's own class runs the dialog through the view it opens.
TEST_F(DialogTest, TheDialogClassOpensAndRunsItsView) {
    auto dialog = app->Objects().Create<IDialogController>(kKeepDialogBoss);
    ASSERT_TRUE(dialog);
    // Before Open there is no dialog to confirm, so OK reports failure.
    EXPECT_EQ(dialog->IsOpen(), kFalse16);
    EXPECT_EQ(dialog->OK(), kFalse16);
    ASSERT_EQ(dialog->Open(), kTrue16) << dialog->GetLastError().ToUTF8();
    view = InterfacePtr<IDtUnknown>::Adopt(dialog->GetDialogView());
    ASSERT_TRUE(view);
    // Preview is set through the dialog object and read through the view's controller, which shows
    // that the two act on the same dialog.
    dialog->SetPreview(kTrue16);
    EXPECT_EQ(Dialog()->GetPreview(), kTrue16);
    Edit(kEdits[0]);
    const std::vector<Settings> first = StoryWith(WithEdit(original[0], kEdits[0]));
    EXPECT_EQ(dialog->OK(), kTrue16);
    EXPECT_EQ(dialog->IsOpen(), kFalse16);
    EXPECT_EQ(StorySettings(), first);

    // Opened again, it builds a new view; ending with it open is Cancel.
    ASSERT_EQ(dialog->Open(), kTrue16);
    view = InterfacePtr<IDtUnknown>::Adopt(dialog->GetDialogView());
    dialog->SetPreview(kTrue16);
    // A different edit from the first round: repeating kEdits[0] would leave the story equal to
    // `first` and prove nothing.
    Edit(kEdits[1]);
    EXPECT_NE(StorySettings(), first);
    // The test lets go of the view first, so the dialog object is what ends the open dialog. The
    // story goes back to `first` and not to `original`, because the first round's OK had already
    // been applied when this one opened.
    view.reset();
    dialog.reset();
    EXPECT_EQ(StorySettings(), first);
}

TEST_F(ViewsTest, ThePanelShowsTheSelectionAndEditsTheStoryAtOnce) {
    // Both paragraphs get the same value before they are selected, so the box has one number to
    // show for the selection.
    for (std::int32_t index : {0, 1}) {
        document.GetStory().GetParagraph(index)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 2);
    }
    document.SelectParagraphs({0, 1});
    Open(false);
    InterfacePtr<ITextValue> lines(Widget(kKeepWithNextLinesWidgetID));
    EXPECT_EQ(lines->GetText().ToUTF8(), "2");
    // A panel has no OK step: the typed 4 must reach both selected paragraphs right away, while
    // paragraph 2 keeps its 0.
    ASSERT_TRUE(vellix::TypeText(Widget(kKeepWithNextLinesWidgetID), DtString::FromUTF8("4")).accepted);
    for (std::int32_t index : {0, 1}) {
        EXPECT_EQ(document.GetStory().GetParagraph(index)->GetAttribute(kKeepWithNextNLinesAttributeBoss), 4);
    }
    EXPECT_EQ(document.GetStory().GetParagraph(2)->GetAttribute(kKeepWithNextNLinesAttributeBoss), 0);
    views->CloseView(view.get());
    EXPECT_EQ(vx::AutoAttachedObservers(), 0u);
}

// A start box that one selection disabled takes edits again once another selection, in
// start/end mode, enables it.
TEST_F(ViewsTest, AControlThatOneSelectionDisabledWorksForTheNext) {
    vellix::Paragraph& startEnd = *document.GetStory().GetParagraph(1);
    startEnd.SetAttribute(kKeepTogetherAttributeBoss, 1);
    startEnd.SetAttribute(kKeepAllLinesAttributeBoss, 0);
    document.SelectParagraphs({0});
    Open(false);
    EXPECT_FALSE(IsEnabled(Widget(kKeepFirstNLinesWidgetID)));
    document.SelectParagraphs({1});
    ASSERT_TRUE(vellix::TypeText(Widget(kKeepFirstNLinesWidgetID), DtString::FromUTF8("7")).accepted);
    EXPECT_EQ(startEnd.GetAttribute(kKeepFirstNLinesAttributeBoss), 7);
}

}  // namespace
