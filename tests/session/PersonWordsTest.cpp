// What the page tells a person of the session's results: the controls by the views' labels,
// where a paragraph starts by the drop-down's translated entries, the buttons that do a thing
// rather than the console's commands. On the sample story with the built plug-ins.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "SampleSession.h"
#include "session/PersonWords.h"
#include "session/ViewSnapshot.h"
#include "strings/Locales.h"

namespace {

using vellix::KeepSession;
using vellix::SessionResult;
using vellix::ViewKind;

// The translator keeps a reference to the session, so it must not outlive it. It asks the session
// at each call, so entries come out in the locale set by then, as the French rows need.
vellix::Translator TranslationOf(KeepSession& session) {
    return [&session](const DtString& text) { return session.Translate(text); };
}

struct WordsRow {
    // Becomes the end of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* name;
    // Runs on paragraph 1 with the panel open; the result of its last operation is told.
    std::function<SessionResult(KeepSession&)> steps;
    // Compared whole: the number of lines, their order and their text must all match.
    std::vector<std::string> lines;
};

// SampleSession is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base. The alias below gives the tests without rows a
// suite name of their own.
class PersonWordsCase : public vxtest::SampleSession, public testing::WithParamInterface<WordsRow> {};
using PersonWordsTest = vxtest::SampleSession;

// Nothing of the console's own syntax: its quoted control names, its commands in backticks,
// the story file's names of where a paragraph starts.
void ExpectNoConsoleSyntax(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find('`'), std::string::npos) << line;
        for (const vellix::ControlName& control : vellix::ControlNames()) {
            // The console's quotes are straight ones. The curly quotes that the expected lines put
            // around labels do not match, so a label may be quoted freely.
            EXPECT_EQ(line.find("'" + std::string(control.shortName) + "'"), std::string::npos) << line;
        }
        // The hyphens matter: an entry such as "On Next Page" passes, while "next-page" fails.
        for (const char* key : {"next-column", "next-frame", "next-page", "next-odd-page", "next-even-page"}) {
            EXPECT_EQ(line.find(key), std::string::npos) << line;
        }
    }
}

TEST_P(PersonWordsCase, TellsAPersonInTheWordsOfThePanel) {
    ASSERT_FALSE(session->Open(ViewKind::kPanel).refused);
    // Only the result that steps returns is told. Results of the calls before it are dropped, so
    // if one of them were refused it would show only through different lines at the end.
    const SessionResult result = GetParam().steps(*session);
    const std::vector<std::string> lines = vellix::PersonLines(result, TranslationOf(*session));
    // EXPECT rather than ASSERT, so that the syntax check still runs when the lines differ.
    EXPECT_EQ(lines, GetParam().lines);
    ExpectNoConsoleSyntax(lines);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PersonWordsCase,
    testing::Values(
        WordsRow{"ChangesByTheirSettingsNames",
                 [](KeepSession& s) {
                     // Paragraphs 2 and 4 go from 0 to 2 and share a line, though 3 lies between
                     // them; 3 starts at 1 and gets its own. Lines are grouped by old and new
                     // value, not by neighbouring paragraphs.
                     s.Select("2-4");
                     return s.Type("with-next", "2");
                 },
                 {"\u00B62, 4: Keep with Next 0 \u2192 2", "\u00B63: Keep with Next 1 \u2192 2"}},
        WordsRow{"TheChoiceOfLinesByItsButtons",
                 [](KeepSession& s) {
                     // Two buttons share one setting, so the change is told from the label of one
                     // to the label of the other.
                     s.Select("5");
                     return s.Click("all-lines");
                 },
                 {"\u00B65: At Start/End of Paragraph \u2192 All Lines in Paragraph"}},
        WordsRow{"AStylesSettingLeftUnset",
                 [](KeepSession& s) {
                     // The selected style takes the place of paragraph numbers in the line, and an
                     // empty box is told as "not set", not as 0.
                     s.SelectStyle("Heading");
                     return s.Type("with-next", "");
                 },
                 {"Style Heading: Keep with Next 2 \u2192 not set"}},
        WordsRow{"ANumberTheBoxRefuses",
                 [](KeepSession& s) { return s.Type("with-next", "9"); },
                 {"\u201CKeep with Next\u201D refused \u201C9\u201D: Enter a value between 0 and 5."}},
        WordsRow{"AControlOfALockedStory",
                 [](KeepSession& s) {
                     // The locked story does not make the click fail silently: it returns a result
                     // that gives the reason and the way out.
                     s.SetLocked(true);
                     return s.Click("together");
                 },
                 {"\u201CKeep Lines Together\u201D is disabled: the story is locked; unlock it first."}},
        WordsRow{"AControlWithNothingSelected",
                 [](KeepSession& s) {
                     // Clears the selection while the panel stays open, so the control is there
                     // but disabled.
                     s.Select("none");
                     return s.Type("with-next", "1");
                 },
                 {"\u201CKeep with Next\u201D is disabled: nothing is selected; select paragraphs in the story or "
                  "the pages, or a style."}},
        WordsRow{"TheValueItHasAlready",
                 [](KeepSession& s) { return s.Type("with-next", "2"); },
                 {"Nothing applied: \u201CKeep with Next\u201D is 2 already."}},
        WordsRow{"TheDialogWithoutPreview",
                 [](KeepSession& s) {
                     // The test body has opened the panel for every row, so it is closed before
                     // the dialog opens.
                     s.Close();
                     s.Open(ViewKind::kDialog);
                     // Paragraph 1 holds 2, as the row before shows, so 4 would be a real change;
                     // nothing is applied because the dialog is still holding it.
                     return s.Type("with-next", "4");
                 },
                 {"Nothing applied: the dialog applies its settings when you click OK, or at once with Preview on."}},
        WordsRow{"ASelectionWhileTheDialogIsOpen",
                 [](KeepSession& s) {
                     s.Close();
                     s.Open(ViewKind::kDialog);
                     // The same call goes through in the rows that have the panel open; here the
                     // dialog makes it wait.
                     return s.Select("3");
                 },
                 {"Selecting paragraphs waits until the dialog is closed: click OK or Cancel first."}},
        WordsRow{
            "APickInFrench",
            [](KeepSession& s) {
                // The locale changes before the pick, so the entries are told in French while the
                // label "Start Paragraph" stays English.
                s.SetLocale("French");
                return s.Pick("start-para", "5");
            },
            {"\u00B61: Start Paragraph \u201CN\u2019importe o\u00F9\u201D \u2192 \u201CProchaine page impaire\u201D"}},
        WordsRow{
            "TheUndoOfAPickInFrench",
            [](KeepSession& s) {
                s.SetLocale("French");
                s.Pick("start-para", "5");
                // Undo tells two things: the step it took back, then the change with its old and
                // new values swapped against the pick's own line.
                return s.Undo();
            },
            {"Undid picking \u201CProchaine page impaire\u201D in \u201CStart Paragraph\u201D.",
             "\u00B61: Start Paragraph \u201CProchaine page impaire\u201D \u2192 \u201CN\u2019importe o\u00F9\u201D"}},
        WordsRow{"ATranslatedLocale",
                 [](KeepSession& s) { return s.SetLocale("German"); },
                 {"Switched to German (locale 3).",
                  "Only the entries of \u201CStart Paragraph\u201D are translated; the other texts stay in English."}},
        WordsRow{"ASecondLocaleOfOneLanguage",
                 [](KeepSession& s) { return s.SetLocale("2"); },
                 {"Switched to English (locale 2, another English locale)."}}),
    [](const testing::TestParamInfo<WordsRow>& row) { return std::string(row.param.name); });

// The steps that Undo and Redo name, as their buttons tell them.
TEST_F(PersonWordsTest, TheStepsAreNamedByWhatThePersonDid) {
    ASSERT_FALSE(session->Open(ViewKind::kPanel).refused);
    const struct {
        std::function<SessionResult(KeepSession&)> step;
        const char* named;
    } steps[] = {
        {[](KeepSession& s) { return s.Type("with-next", "4"); },
         "typing \u201C4\u201D into \u201CKeep with Next\u201D"},
        {[](KeepSession& s) { return s.Click("together"); }, "the click on \u201CKeep Lines Together\u201D"},
        {[](KeepSession& s) { return s.Pick("start-para", "On Next Page"); },
         "picking \u201COn Next Page\u201D in \u201CStart Paragraph\u201D"},
    };
    // The steps run on one session with the panel left open, so each becomes the newest step to
    // undo and is checked before the next covers it.
    for (const auto& step : steps) {
        ASSERT_FALSE(step.step(*session).refused);
        EXPECT_EQ(session->StepToUndo().person, step.named);
    }
    // One undo moves the third step, the pick, to the redo side and uncovers the second, the
    // click, as the next to undo.
    ASSERT_FALSE(session->Undo().refused);
    EXPECT_EQ(session->StepToRedo().person, steps[2].named);
    EXPECT_EQ(session->StepToUndo().console, "\u201Cclick together\u201D") << "the console's words stay its own";
}

// Each control's name for a person is the view's own text for it: the control's, or that of
// the label that names it, without its mnemonic mark and colon.
TEST_F(PersonWordsTest, TheControlsAreNamedAsTheViewsLabelThem) {
    // Short names met in either view. A control that stands in both counts once, so the size check
    // at the end holds only if each control of the table was met somewhere.
    std::set<std::string> named;
    for (const ViewKind kind : {ViewKind::kPanel, ViewKind::kDialog}) {
        ASSERT_FALSE(session->Open(kind).refused);
        const auto widgets = vellix::SnapshotView(session->OpenView(), TranslationOf(*session));
        for (const vellix::WidgetState& widget : widgets) {
            const vellix::ControlName* control = vellix::NameOfControl(widget.widgetID);
            // Widgets outside the table, such as the labels themselves, have no name to check.
            if (!control) continue;
            std::string text = widget.text;
            // A label that points at the widget wins over the widget's own text, which for a box
            // or a drop-down need not be its name.
            for (const vellix::WidgetState& label : widgets) {
                if (label.labelOf == widget.widgetID) text = label.text;
            }
            text = vellix::WithoutMnemonic(text);
            // The mark goes first, then a closing colon: "Start Paragraph:" becomes "Start
            // Paragraph". The test for empty text comes before back(), which is undefined on an
            // empty string.
            if (!text.empty() && text.back() == ':') text.pop_back();
            EXPECT_EQ(control->label, text) << control->shortName;
            named.insert(std::string(control->shortName));
        }
        // Closes the panel before the loop opens the dialog.
        session->Close();
    }
    EXPECT_EQ(named.size(), vellix::ControlNames().size()) << "a control of the table is in no view";
}

TEST(PersonLocaleNameTest, EveryLocaleHasANameOfItsOwn) {
    std::set<std::string> names;
    for (const vellix::LocaleInfo& locale : vellix::KnownLocales()) {
        const std::string name = vellix::PersonLocaleName(locale.code);
        // insert reports false for a name already in the set, so a repeated name fails here and is
        // printed.
        EXPECT_TRUE(names.insert(name).second) << name << " names two locales";
    }
    // Locales 1 and 2 are both English; the number in the name is what keeps them apart.
    EXPECT_EQ(vellix::PersonLocaleName(1), "English (locale 1)");
    EXPECT_EQ(vellix::PersonLocaleName(2), "English (locale 2, another English locale)");
    EXPECT_EQ(vellix::PersonLocaleName(5), "English texts (locale 5, no language of its own)");
    EXPECT_EQ(vellix::PersonLocaleName(11), "Italian (locale 11)");
}

}  // namespace
