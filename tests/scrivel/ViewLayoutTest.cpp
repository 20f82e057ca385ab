// Which layout of the dialog, the panel and the dialog's embedded panel content every
// locale gets, what the start-paragraph entries show in it, the creator records' ID lists,
// and the views that cannot be opened.
#include <gtest/gtest.h>

#include <string>

#include "ViewsFixture.h"
#include "cases/LocaleLayouts.h"
#include "vx/scrivel/IHookContent.h"
#include "vx/widgets/IControlStates.h"

namespace tablecases {
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stand in the namespace of
// LocaleCase. Without it a failing row would be reported as raw bytes instead of its locale.
void PrintTo(const LocaleCase& row, std::ostream* out) { *out << "locale " << row.locale; }
}  // namespace tablecases

namespace {

using scriveltest::ViewsTest;

using tablecases::kLabelRight;
using tablecases::kLocales;
using tablecases::kPreviewLeft;
using tablecases::kRootWidth;
using tablecases::LocaleCase;

class LayoutPerLocale : public ViewsTest, public testing::WithParamInterface<LocaleCase> {
protected:
    // The list holds strings that are translated under the current locale before they are
    // compared, so the locale must be set first. A failed ASSERT here returns from this helper
    // alone, and the calling test goes on.
    void ExpectEntries() {
        InterfacePtr<IStringList> entries(Widget(kBreakBeforeWidgetID));
        ASSERT_TRUE(entries);
        ASSERT_EQ(entries->CountStrings(), 6);
        for (std::int32_t index = 0; index < 6; ++index) {
            EXPECT_EQ(Translate(entries->GetString(index)).GetText(), GetParam().entries[index]) << "entry " << index;
        }
    }
};

// The locale is set before either view is opened. Each row names its dialog layout and its panel
// layout separately, and the expected frame edges are looked up by those IDs.
TEST_P(LayoutPerLocale, DialogPanelAndHookContent) {
    const LocaleCase& row = GetParam();
    app->SetLocale(row.locale);

    Open(true);
    ASSERT_TRUE(view);
    EXPECT_EQ(Frame(view.get()).right, kRootWidth.at(row.dialog));
    EXPECT_EQ(Frame(Widget(kPreviewButtonWidgetID)).left, kPreviewLeft.at(row.dialog));
    // The content embedded in the dialog must be the layout that the stand-alone panel gets in
    // this locale. That is why the label inside the dialog is measured against row.panel and not
    // row.dialog.
    InterfacePtr<IHookContent> hook(Widget(kKeepDialogHookWidgetID));
    ASSERT_TRUE(hook);
    EXPECT_EQ(hook->GetContentViewID(), row.panel);
    EXPECT_EQ(Frame(Widget(kKeepWithNextWidgetID)).right, kLabelRight.at(row.panel));
    ExpectEntries();

    // Open closes the dialog first, so widgets have to be looked up again in the new view.
    Open(false);
    ASSERT_TRUE(view);
    EXPECT_EQ(Frame(view.get()).right, kRootWidth.at(row.panel));
    EXPECT_EQ(Frame(Widget(kKeepWithNextWidgetID)).right, kLabelRight.at(row.panel));
    ExpectEntries();
}

INSTANTIATE_TEST_SUITE_P(Locales, LayoutPerLocale, testing::ValuesIn(kLocales),
                         [](const testing::TestParamInfo<LocaleCase>& row) {
                             // GoogleTest needs suffixes that are unique and made of letters,
                             // digits or underscores, so no locale may occur twice in kLocales.
                             // Locale 1 would give Locale1.
                             return "Locale" + std::to_string(row.param.locale);
                         });

struct IDListCase {
    const char* name;
    ClassID creatorClass;
    std::vector<UID> ids;
};

class IDListOfCreator : public ViewsTest, public testing::WithParamInterface<IDListCase> {};

TEST_P(IDListOfCreator, IsReadFromTheRecordsList) {
    // The list starts with a stray ID to show that GetIDList replaces the contents. In the Dialog
    // row, which expects an empty list, 0xDEAD would remain if the call merely appended or did
    // nothing.
    UIDList ids({0xDEAD});
    EXPECT_EQ(views->GetIDList(GetParam().creatorClass, &ids), kTrue16) << views->GetLastError().ToUTF8();
    EXPECT_EQ(ids.IDs(), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(Records, IDListOfCreator,
                         testing::Values(IDListCase{"Hook", kKeepDialogHookBoss, {0x5B08, 0x9008}},
                                         // The plug-in holds no list 1300: an empty list.
                                         IDListCase{"Dialog", kKeepDialogBoss, {}}),
                         [](const testing::TestParamInfo<IDListCase>& row) { return row.param.name; });

// Three failures are told apart: a class without a creator record, an unknown class, whose number
// must appear in the message, and a null output list. Each message is read before the next call
// can replace it.
TEST_F(ViewsTest, IDListNeedsACreatorRecordAndAList) {
    UIDList ids;
    EXPECT_EQ(views->GetIDList(kAttributePanelWidgetBoss, &ids), kFalse16);
    EXPECT_NE(views->GetLastError().ToUTF8().find("no creator record"), std::string::npos);
    EXPECT_EQ(views->GetIDList(0x7FFF, &ids), kFalse16);
    EXPECT_NE(views->GetLastError().ToUTF8().find("0x7FFF"), std::string::npos);
    EXPECT_EQ(views->GetIDList(kKeepDialogHookBoss, nullptr), kFalse16);
}

struct RefusedView {
    const char* name;
    bool dialog;
    ClassID creatorClass;
    LocaleCode locale;
    // A part of the message from GetLastError, not its full text.
    std::string reason;
};

class ViewRefused : public ViewsTest, public testing::WithParamInterface<RefusedView> {};

TEST_P(ViewRefused, ReturnsNullWithTheReason) {
    const RefusedView& row = GetParam();
    app->SetLocale(row.locale);
    // Adopt takes over the reference the views service returns, so a view opened against
    // expectation is still released when the test ends.
    auto refused = InterfacePtr<IDtUnknown>::Adopt(row.dialog ? views->OpenDialog(row.creatorClass)
                                                              : views->OpenPanel(row.creatorClass));
    EXPECT_FALSE(refused);
    EXPECT_NE(views->GetLastError().ToUTF8().find(row.reason), std::string::npos) << views->GetLastError().ToUTF8();
}

// The first two rows swap the records that ViewsTest::Open uses successfully: the dialog's record
// goes to OpenPanel and the hook's to OpenDialog. The last row uses a valid dialog record, so the
// locale alone causes the refusal.
INSTANTIATE_TEST_SUITE_P(
    Views, ViewRefused,
    testing::Values(RefusedView{"PanelOfTheDialogsRecord", false, kKeepDialogBoss, 1, "no attribute panel"},
                    RefusedView{"DialogOfTheHooksRecord", true, kKeepDialogHookBoss, 1, "no dialog"},
                    RefusedView{"ClassWithoutRecord", false, kButtonWidgetBoss, 1, "no creator record"},
                    RefusedView{"UnknownClass", true, 0x7FFF, 1, "no object of class 0x7FFF"},
                    RefusedView{"LocaleWithoutLayout", true, kKeepDialogBoss, 14, "locale 14"}),
    [](const testing::TestParamInfo<RefusedView>& row) { return row.param.name; });

}  // namespace
