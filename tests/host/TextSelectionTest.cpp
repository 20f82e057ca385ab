/*
 * Checks how a story stores keep attributes on paragraphs and styles, and how the application's
 * text selection follows whichever document is current. Selecting in a Document updates that
 * document's own selection; if it is the current one, the shared ITextSelection shows the change
 * and the observer hears of it under kTextSelectionIID. SetCurrentDocument switches what
 * ITextSelection answers for and broadcasts as well. The observer gathers notifications until Take
 * hands them over, so tests take once to drop earlier ones before the step they measure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostTest.h"
#include "RecordingObserver.h"
#include "text/Document.h"
#include "text/TextSelection.h"
#include "vx/ids/VellixIDs.h"
#include "vx/text/ITextSelection.h"

namespace vellix::test {
namespace {

using Kind = ITextSelection::Kind;

// Comparisons with this list demand exactly one notification, so a step that broadcasts twice
// fails just like one that stays silent.
const std::vector<Notification> kSelectionChanged = {{kSelectionChangedMsg, kTextSelectionIID}};

TEST(StoryTest, ParagraphsCarryEveryKeepAttributeStylesOnlyThoseSet) {
    Story story;
    Paragraph& paragraph = story.AddParagraph("Heading");
    ParagraphStyle& style = story.AddStyle("Body");
    // The same defaults as a new attribute object has. A paragraph starts out with them, while a
    // style reports std::nullopt until a value is set.
    const struct {
        ClassID attributeClass;
        std::int32_t paragraphDefault;
    } defaults[] = {
        {kKeepWithNextNLinesAttributeBoss, 0}, {kKeepTogetherAttributeBoss, 0},   {kKeepAllLinesAttributeBoss, 1},
        {kKeepFirstNLinesAttributeBoss, 2},    {kKeepLastNLinesAttributeBoss, 2}, {kBreakBeforeAttributeBoss, 0},
    };
    for (const auto& test : defaults) {
        SCOPED_TRACE(test.attributeClass);
        EXPECT_EQ(paragraph.GetAttribute(test.attributeClass), test.paragraphDefault);
        EXPECT_EQ(style.GetAttribute(test.attributeClass), std::nullopt);
    }

    style.SetAttribute(kKeepFirstNLinesAttributeBoss, 3);
    EXPECT_EQ(style.GetAttribute(kKeepFirstNLinesAttributeBoss), 3);
    EXPECT_TRUE(style.RemoveAttribute(kKeepFirstNLinesAttributeBoss));
    // Removing returns the style to having no value, not to the default of 2 a paragraph would
    // show.
    EXPECT_EQ(style.GetAttribute(kKeepFirstNLinesAttributeBoss), std::nullopt);
    EXPECT_FALSE(paragraph.RemoveAttribute(kKeepFirstNLinesAttributeBoss)) << "a paragraph must carry it";
    EXPECT_EQ(paragraph.GetAttribute(kKeepFirstNLinesAttributeBoss), 2);
}

TEST(StoryTest, ChangesOutsideTheKeepAttributesOrTheirRangeOrToALockedStoryAreIgnored) {
    Story story;
    Paragraph& paragraph = story.AddParagraph("Text");
    ParagraphStyle& style = story.AddStyle("Body");
    // Set before the story is locked, so that the later RemoveAttribute has a value it could take
    // away; on a style without one, false would prove nothing about the lock.
    style.SetAttribute(kKeepTogetherAttributeBoss, 1);

    // Each of these three is dropped silently: 6 is past the enum's last value 5, 2 is no bool,
    // and a widget class is no keep attribute at all.
    paragraph.SetAttribute(kBreakBeforeAttributeBoss, 6);
    paragraph.SetAttribute(kKeepTogetherAttributeBoss, 2);
    paragraph.SetAttribute(kCheckBoxWidgetBoss, 1);
    EXPECT_EQ(paragraph.GetAttribute(kBreakBeforeAttributeBoss), 0);
    EXPECT_EQ(paragraph.GetAttribute(kKeepTogetherAttributeBoss), 0);
    EXPECT_EQ(paragraph.GetAttribute(kCheckBoxWidgetBoss), std::nullopt);

    // The lock sits on the story but also holds for paragraph and style references taken before it
    // was set.
    story.SetLocked(true);
    paragraph.SetAttribute(kBreakBeforeAttributeBoss, 3);
    EXPECT_FALSE(style.RemoveAttribute(kKeepTogetherAttributeBoss));
    EXPECT_EQ(paragraph.GetAttribute(kBreakBeforeAttributeBoss), 0);
    EXPECT_EQ(style.GetAttribute(kKeepTogetherAttributeBoss), 1);
}

// Supplies a document "Report" with three paragraphs, at indices 0 to 2, and one style. It is not
// made current here; each test does that itself, since doing so broadcasts.
class TextSelectionTest : public HostTest {
protected:
    void SetUp() override {
        // The base class goes first because the lines after it use App().
        HostTest::SetUp();
        fSelection = Query<ITextSelection>(App().ApplicationObject());
        Listen(App().ApplicationObject(), fObserver, {kTextSelectionIID});
        fDocument = std::make_unique<Document>("Report");
        Story& story = fDocument->GetStory();
        for (const char* text : {"one", "two", "three"}) story.AddParagraph(text);
        story.AddStyle("Body");
    }
    void TearDown() override {
        // The document is closed while the selection and the application are still there, because
        // closing a current document broadcasts once more. The selection reference is let go
        // before the base class cleans up.
        fDocument.reset();
        fSelection.reset();
        HostTest::TearDown();
    }

    InterfacePtr<ITextSelection> fSelection;
    RecordingObserver fObserver;
    // Held by pointer so that a test can close the document early with reset.
    std::unique_ptr<Document> fDocument;
};

TEST_F(TextSelectionTest, EverySelectingStepIsBroadcastAndShowsInTheSelection) {
    struct Step {
        const char* what;
        std::function<void(Document&)> act;
        Kind kind;
        std::int32_t items;
        const char* description;
    };
    // The steps run in order on one document, so each starts from the selection the step before it
    // left.
    const std::vector<Step> steps = {
        {"paragraphs",
         [](Document& d) {
             d.SelectParagraphs({2, 0});
         },
         Kind::kParagraphs, 2, "2 paragraphs of \"Report\""},
        {"the same again",
         [](Document& d) {
             // An unchanged selection is broadcast too; observers cannot take a notification as
             // proof of a difference.
             d.SelectParagraphs({2, 0});
         },
         Kind::kParagraphs, 2, "2 paragraphs of \"Report\""},
        {"paragraphs outside the story and repeats",
         [](Document& d) {
             // With three paragraphs, 7 and -1 are out of range and the second 1 is a repeat, so
             // one item remains.
             d.SelectParagraphs({1, 7, 1, -1});
         },
         Kind::kParagraphs, 1, "1 paragraph of \"Report\""},
        {"only paragraphs outside the story", [](Document& d) { d.SelectParagraphs({5}); }, Kind::kNothing, 0,
         "nothing selected"},
        {"a style", [](Document& d) { d.SelectStyle(0); }, Kind::kStyle, 1, "paragraph style \"Body\" of \"Report\""},
        {"a style that is not there", [](Document& d) { d.SelectStyle(3); }, Kind::kNothing, 0, "nothing selected"},
        {"nothing", [](Document& d) { d.SelectNothing(); }, Kind::kNothing, 0, "nothing selected"},
    };
    // Becoming current is broadcast even though nothing is selected yet. Taking that notification
    // here keeps it out of the first step's count.
    ASSERT_TRUE(SetCurrentDocument(App().ApplicationObject(), fDocument.get()));
    EXPECT_EQ(fObserver.Take(), kSelectionChanged);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*fDocument);
        EXPECT_EQ(fObserver.Take(), kSelectionChanged);
        // The data is compared as a bare address, so it has to be the ITextSelection pointer
        // itself, not another interface of the same object.
        EXPECT_EQ(fObserver.lastData, static_cast<void*>(fSelection.get()));
        EXPECT_EQ(fSelection->GetKind(), step.kind);
        EXPECT_EQ(fSelection->CountItems(), step.items);
        EXPECT_EQ(fSelection->Describe().ToUTF8(), step.description);
        // Only a style can be without an attribute, which is why a paragraph selection, or none,
        // does not allow unsetting.
        EXPECT_EQ(fSelection->AllowsUnset(), step.kind == Kind::kStyle);
    }
}

TEST_F(TextSelectionTest, ItemsAreTheSelectedParagraphsInTheOrderSelected) {
    SetCurrentDocument(App().ApplicationObject(), fDocument.get());
    Story& story = fDocument->GetStory();
    fDocument->SelectParagraphs({2, 0});

    // Indices follow the order given to SelectParagraphs, {2, 0}, not the order in the story. An
    // index past the end gives null.
    EXPECT_EQ(fSelection->GetItem(0), story.GetParagraph(2));
    EXPECT_EQ(fSelection->GetItem(1), story.GetParagraph(0));
    EXPECT_EQ(fSelection->GetItem(2), nullptr);
    // Selecting a style replaces the paragraphs instead of adding to them.
    fDocument->SelectStyle(0);
    EXPECT_EQ(fSelection->GetItem(0), story.GetStyle(0));
}

TEST_F(TextSelectionTest, ALockedStoryIsReadOnly) {
    SetCurrentDocument(App().ApplicationObject(), fDocument.get());
    EXPECT_FALSE(fSelection->IsReadOnly());
    // No new selection is made after locking, so the answer must follow the story's present state.
    fDocument->GetStory().SetLocked(true);
    EXPECT_TRUE(fSelection->IsReadOnly());
}

TEST_F(TextSelectionTest, OnlyTheCurrentDocumentsSelectionIsBroadcast) {
    Document other("Other");
    other.GetStory().AddParagraph("x");
    SetCurrentDocument(App().ApplicationObject(), fDocument.get());
    fObserver.Take();

    // The other document remembers this selection although nobody is told; it comes to light
    // below, once that document is current.
    other.SelectParagraphs({0});
    EXPECT_TRUE(fObserver.Take().empty());
    EXPECT_EQ(fSelection->GetKind(), Kind::kNothing);

    SetCurrentDocument(App().ApplicationObject(), &other);
    EXPECT_EQ(fObserver.Take(), kSelectionChanged);
    EXPECT_EQ(fSelection->GetKind(), Kind::kParagraphs);
    fDocument->SelectParagraphs({0});
    EXPECT_TRUE(fObserver.Take().empty()) << "no longer current";
    EXPECT_EQ(GetCurrentDocument(App().ApplicationObject()), &other);

    // Leaves no document current before `other`, a local, is destroyed at the end of the test.
    SetCurrentDocument(App().ApplicationObject(), nullptr);
    EXPECT_EQ(fObserver.Take(), kSelectionChanged);
    EXPECT_EQ(fSelection->GetKind(), Kind::kNothing);
}

TEST_F(TextSelectionTest, ClosingTheCurrentDocumentLeavesNothingSelected) {
    SetCurrentDocument(App().ApplicationObject(), fDocument.get());
    fDocument->SelectParagraphs({1});
    fObserver.Take();

    // Destroying the document must itself end its being current. fSelection stays usable and from
    // then on reports an empty selection instead of pointing into the closed document.
    fDocument.reset();

    EXPECT_EQ(fObserver.Take(), kSelectionChanged);
    EXPECT_EQ(fSelection->GetKind(), Kind::kNothing);
    EXPECT_EQ(fSelection->GetItem(0), nullptr);
    EXPECT_EQ(GetCurrentDocument(App().ApplicationObject()), nullptr);
}

TEST_F(TextSelectionTest, NotifyChangedTellsThatTheSelectedItemsChanged) {
    SetCurrentDocument(App().ApplicationObject(), fDocument.get());
    fObserver.Take();

    fSelection->NotifyChanged();

    // The interface ID is the same as for a changed selection; the message alone tells observers
    // that the items' contents changed, not which items are selected.
    EXPECT_EQ(fObserver.Take(), (std::vector<Notification>{{kDocumentChangedMsg, kTextSelectionIID}}));
}

}  // namespace
}  // namespace vellix::test
