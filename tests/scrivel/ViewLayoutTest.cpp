// Which layout of the dialog, the panel and the dialog's embedded panel content every
// locale gets, what the start-paragraph entries show in it, the creator records' ID lists,
// and the views that cannot be opened.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "ViewsFixture.h"
#include "vx/scrivel/IHookContent.h"
#include "vx/widgets/IControlStates.h"

namespace {

using scriveltest::ViewsTest;

using Entries = std::array<std::u16string_view, 6>;

// Opens Scrivel's views under a chosen locale and recognises the layout by measuring widgets,
// since the layouts share their widget IDs but differ in certain edges. Each locale case sets the
// locale, opens the dialog, checks it together with the panel content inside it, and then opens
// the panel alone and repeats the checks that apply. The remaining tests put questions to the
// views service directly: ID lists for creator classes, and requests that must fail with a null
// view and a readable last error.
struct LocaleCase {
    LocaleCode locale;
    ResourceID dialog;
    ResourceID panel;  // also what the dialog's hook shows: it follows the panel's locale index
    Entries entries;   // the start-paragraph entries as shown, in list order
    friend void PrintTo(const LocaleCase& row, std::ostream* out) { *out << "locale " << row.locale; }
};

// Locales 1, 2 and 5 share these texts, although locale 5 gets the wider layouts. The constant has
// to stay above kLocales, which copies it while the file's variables are initialised in order.
const Entries kEnglish = {u"Anywhere",     u"In Next Column",   u"In Next Frame",
                          u"On Next Page", u"On Next Odd Page", u"On Next Even Page"};

// Dialog and panel layouts are chosen independently, so neither column can be derived from the
// other: locale 8 pairs dialog 1112 with panel 1203, while locale 11 pairs dialog 1103 with panel
// 1211.
const LocaleCase kLocales[] = {
    {1, 1101, 1201, kEnglish},
    {2, 1101, 1201, kEnglish},
    {3,
     1103,
     1203,
     {u"Beliebige Position", u"In nächster Spalte", u"In nächstem Rahmen", u"Auf nächster Seite",
      u"Auf nächster ungerader Seite", u"Auf nächster gerader Seite"}},
    {4,
     1103,
     1203,
     {u"N\u2019importe o\u00F9", u"Prochaine colonne", u"Prochain bloc", u"Prochaine page", u"Prochaine page impaire",
      u"Prochaine page paire"}},
    {5, 1103, 1203, kEnglish},
    {6,
     1103,
     1203,
     {u"En cualquier lugar", u"En la siguiente columna", u"En el siguiente marco", u"En la siguiente página",
      u"En la siguiente página impar", u"En la siguiente página par"}},
    {7,
     1103,
     1203,
     {u"Qualquer lugar", u"Próxima coluna", u"Próximo quadro", u"Próxima página", u"Próxima página ímpar",
      u"Próxima página par"}},
    {8,
     1112,
     1203,
     {u"Valfri plats", u"I nästa kolumn", u"I nästa ram", u"På nästa sida", u"På nästa ojämna sida",
      u"På nästa jämna sida"}},
    {9,
     1112,
     1203,
     {u"Hvor som helst", u"I næste spalte", u"I næste ramme", u"På næste side", u"På næste side med ulige sidetal",
      u"På næste side med lige sidetal"}},
    {10,
     1112,
     1203,
     {u"Op willekeurige plaats", u"In volgende kolom", u"In volgende kader", u"Op volgende pagina",
      u"Op volgende oneven pagina", u"Op volgende even pagina"}},
    {11,
     1103,
     1211,
     {u"Ovunque", u"Nella colonna successiva", u"Nella cornice successiva", u"Nella pagina successiva",
      u"Nella pagina dispari successiva", u"Nella pagina pari successiva"}},
    {12,
     1112,
     1203,
     {u"Hvor som helst", u"I neste spalte", u"I neste ramme", u"På neste side", u"På neste oddetallsside",
      u"På neste partallsside"}},
    {13,
     1103,
     1203,
     {u"Missä tahansa", u"Seuraavalla palstalla", u"Seuraavassa kehyksessä", u"Seuraavalla sivulla",
      u"Seuraavalla parittomalla sivulla", u"Seuraavalla parillisella sivulla"}},
};

// What tells the layouts apart: the root's width and, for the dialog, the Preview box's left
// edge; for the panel content, the right edge of the "&Keep with Next:" label.
const std::map<ResourceID, double> kRootWidth = {{1101, 440}, {1103, 531}, {1112, 531},
                                                 {1201, 340}, {1203, 408}, {1211, 408}};
// Dialogs 1103 and 1112 are both 531 wide, so only this edge, 429 against 398, separates them.
const std::map<ResourceID, double> kPreviewLeft = {{1101, 350}, {1103, 429}, {1112, 398}};
// Panels 1203 and 1211 are both 408 wide and are told apart by the label's edge, 195 against 205.
// The measures are whole numbers, which a double holds exactly, so the tests can compare them for
// equality.
const std::map<ResourceID, double> kLabelRight = {{1201, 115}, {1203, 195}, {1211, 205}};

class LayoutPerLocale : public ViewsTest, public testing::WithParamInterface<LocaleCase> {
protected:
    // Searches whichever view is open at the moment, so the same check serves the dialog, where
    // the list sits in the embedded content, and the panel on its own.
    void ExpectEntries() {
        InterfacePtr<IStringList> entries(Widget(kBreakBeforeWidgetID));
        ASSERT_TRUE(entries);
        // The count is settled before the loop, which reads six entries from the list and from the
        // expected array.
        ASSERT_EQ(entries->CountStrings(), 6);
        for (std::int32_t index = 0; index < 6; ++index) {
            // The list's strings are passed through the application's translation before they are
            // compared, as the expected texts are those a user sees.
            EXPECT_EQ(Translate(entries->GetString(index)).GetText(), GetParam().entries[index]) << "entry " << index;
        }
    }
};

TEST_P(LayoutPerLocale, DialogPanelAndHookContent) {
    const LocaleCase& row = GetParam();
    // The locale is set before either view is opened, and both views are opened under it.
    app->SetLocale(row.locale);

    Open(true);
    // Open reports a failure without ending the test, so this stops the case before a null view is
    // measured.
    ASSERT_TRUE(view);
    // The right edge stands for the width, which holds as long as the root's left edge is 0.
    EXPECT_EQ(Frame(view.get()).right, kRootWidth.at(row.dialog));
    EXPECT_EQ(Frame(Widget(kPreviewButtonWidgetID)).left, kPreviewLeft.at(row.dialog));
    InterfacePtr<IHookContent> hook(Widget(kKeepDialogHookWidgetID));
    ASSERT_TRUE(hook);
    EXPECT_EQ(hook->GetContentViewID(), row.panel);
    // The label belongs to the embedded content, yet the search starts at the dialog's root.
    // Finding it shows that the content was really placed in the dialog, beyond the hook naming
    // the right ID.
    EXPECT_EQ(Frame(Widget(kKeepWithNextWidgetID)).right, kLabelRight.at(row.panel));
    ExpectEntries();

    // Open closes the dialog first, so the lookups below can reach only the panel's widgets.
    Open(false);
    ASSERT_TRUE(view);
    EXPECT_EQ(Frame(view.get()).right, kRootWidth.at(row.panel));
    EXPECT_EQ(Frame(Widget(kKeepWithNextWidgetID)).right, kLabelRight.at(row.panel));
    ExpectEntries();
}

INSTANTIATE_TEST_SUITE_P(Locales, LayoutPerLocale, testing::ValuesIn(kLocales),
                         [](const testing::TestParamInfo<LocaleCase>& row) {
                             return "Locale" + std::to_string(row.param.locale);
                         });

// The expected IDs are compared as a sequence, so their order counts.
struct IDListCase {
    const char* name;
    ClassID creatorClass;
    std::vector<UID> ids;
};

class IDListOfCreator : public ViewsTest, public testing::WithParamInterface<IDListCase> {};

TEST_P(IDListOfCreator, IsReadFromTheRecordsList) {
    // The list starts with an entry that belongs to neither record. It must be gone afterwards,
    // which matters most for the dialog, whose result has to be empty rather than untouched.
    UIDList ids({0xDEAD});
    EXPECT_EQ(views->GetIDList(GetParam().creatorClass, &ids), kTrue16) << views->GetLastError().ToUTF8();
    EXPECT_EQ(ids.IDs(), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(Records, IDListOfCreator,
                         testing::Values(IDListCase{"Hook", kKeepDialogHookBoss, {0x5B08, 0x9008}},
                                         // The plug-in holds no list 1300: an empty list.
                                         IDListCase{"Dialog", kKeepDialogBoss, {}}),
                         [](const testing::TestParamInfo<IDListCase>& row) { return row.param.name; });

TEST_F(ViewsTest, IDListNeedsACreatorRecordAndAList) {
    UIDList ids;
    // This class and the unknown one below fail in different ways: here the message reports the
    // absent record, there it names the class ID in hexadecimal.
    EXPECT_EQ(views->GetIDList(kAttributePanelWidgetBoss, &ids), kFalse16);
    EXPECT_NE(views->GetLastError().ToUTF8().find("no creator record"), std::string::npos);
    EXPECT_EQ(views->GetIDList(0x7FFF, &ids), kFalse16);
    EXPECT_NE(views->GetLastError().ToUTF8().find("0x7FFF"), std::string::npos);
    // A null list is refused with a false result even though the class has a record.
    EXPECT_EQ(views->GetIDList(kKeepDialogHookBoss, nullptr), kFalse16);
}

// The reason is a fragment that must occur somewhere in the last error, so the rest of the wording
// can change freely.
struct RefusedView {
    const char* name;
    bool dialog;
    ClassID creatorClass;
    LocaleCode locale;
    std::string reason;
};

class ViewRefused : public ViewsTest, public testing::WithParamInterface<RefusedView> {};

TEST_P(ViewRefused, ReturnsNullWithTheReason) {
    const RefusedView& row = GetParam();
    app->SetLocale(row.locale);
    // The views service is called directly because the fixture's Open expects success. The first
    // two cases pair a valid record with the call for the other kind of view, and must be refused
    // for that mismatch.
    auto refused = InterfacePtr<IDtUnknown>::Adopt(row.dialog ? views->OpenDialog(row.creatorClass)
                                                              : views->OpenPanel(row.creatorClass));
    EXPECT_FALSE(refused);
    EXPECT_NE(views->GetLastError().ToUTF8().find(row.reason), std::string::npos) << views->GetLastError().ToUTF8();
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewRefused,
    testing::Values(RefusedView{"PanelOfTheDialogsRecord", false, kKeepDialogBoss, 1, "no attribute panel"},
                    RefusedView{"DialogOfTheHooksRecord", true, kKeepDialogHookBoss, 1, "no dialog"},
                    RefusedView{"ClassWithoutRecord", false, kButtonWidgetBoss, 1, "no creator record"},
                    RefusedView{"UnknownClass", true, 0x7FFF, 1, "no object of class 0x7FFF"},
                    RefusedView{"LocaleWithoutLayout", true, kKeepDialogBoss, 14, "locale 14"}),
    [](const testing::TestParamInfo<RefusedView>& row) { return row.param.name; });

}  // namespace
