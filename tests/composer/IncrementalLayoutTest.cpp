// A kept layout after edits is the layout a whole composition of the edited story makes, and
// it tells which pages changed: random stories and random edits in several geometries, each
// update checked against composing the story anew; and on a story of chapters, an update
// starts at the edited paragraph's page and stops at the next chapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "RandomStory.h"
#include "StoryBuilder.h"
#include "composer/IncrementalLayout.h"
#include "composer/LayoutJson.h"
#include "composer/LayoutText.h"
#include "support/CaseName.h"

namespace vellix::composer::test {
namespace {

// What of a whole layout lies on each page, read from its lists alone.
struct PageItems {
    std::vector<PlacedLine> lines;
    std::vector<KeepBreak> breaks;
    std::vector<Violation> violations;
    std::vector<EmptyPage> empty;
    friend bool operator==(const PageItems&, const PageItems&) = default;
};

std::vector<PageItems> ItemsByPage(const Layout& layout) {
    std::vector<PageItems> pages(layout.pages);
    for (const PlacedLine& line : layout.lines) pages[line.at.page - 1].lines.push_back(line);
    for (const KeepBreak& keepBreak : layout.breaks) pages[keepBreak.at.page - 1].breaks.push_back(keepBreak);
    for (const Violation& violation : layout.violations) pages[violation.at.page - 1].violations.push_back(violation);
    for (const EmptyPage& empty : layout.emptyPages) pages[empty.page - 1].empty.push_back(empty);
    return pages;
}

PageItems ItemsOf(const PageContent& content) {
    PageItems items{{content.lines.begin(), content.lines.end()},
                    {content.breaks.begin(), content.breaks.end()},
                    {content.violations.begin(), content.violations.end()},
                    {}};
    if (content.empty) items.empty.push_back(*content.empty);
    return items;
}

// The first and last page on which two layouts differ, through the longer of them.
PageRange ChangedPages(const std::vector<PageItems>& old, const std::vector<PageItems>& now) {
    PageRange changed;
    for (std::size_t page = 1; page <= std::max(old.size(), now.size()); ++page) {
        if (page <= old.size() && page <= now.size() && old[page - 1] == now[page - 1]) continue;
        if (changed.Empty()) changed.first = page;
        changed.last = page;
    }
    return changed;
}

void ExpectSameLayout(const Layout& kept, const Layout& whole) {
    EXPECT_EQ(kept.pages, whole.pages);
    EXPECT_TRUE(kept.lines == whole.lines) << "lines";
    EXPECT_TRUE(kept.paragraphs == whole.paragraphs) << "paragraph placements";
    EXPECT_TRUE(kept.breaks == whole.breaks) << "keep breaks";
    EXPECT_TRUE(kept.emptyPages == whole.emptyPages) << "empty pages";
    EXPECT_TRUE(kept.violations == whole.violations) << "violations";
}

// The text and the JSON that `layout` writes, from the kept layout as it gives its pages.
void ExpectSameOutput(const IncrementalLayout& kept, const Layout& whole) {
    std::ostringstream text;
    LayoutTextWriter textWriter(text, {.colour = true});
    kept.Give(textWriter);
    EXPECT_EQ(text.str(), RenderLayoutText(whole, {.colour = true}));
    std::ostringstream json;
    LayoutJsonWriter jsonWriter(json);
    kept.Give(jsonWriter);
    std::ostringstream wholeJson;
    WriteLayoutJson(wholeJson, whole);
    EXPECT_EQ(json.str(), wholeJson.str());
}

// An edit of a story: the paragraphs it changed, as the kept layout is told of them.
struct Edit {
    std::string what;
    std::size_t first = 0;
    std::size_t last = 0;
};

// One random edit of the kinds a person makes: the settings of one paragraph or of a run of
// them (as a style's edit does), the text of one, a paragraph added or taken out, or an edit
// that changes nothing.
Edit RandomEdit(std::mt19937& random, std::vector<Paragraph>& story, int width) {
    const auto pick = [&random](std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(random);
    };
    const std::size_t at = pick(0, story.size() - 1);
    const auto settingsOf = [&](std::size_t index) {
        Paragraph changed = RandomParagraph(random, width);
        changed.text = story[index].text;
        story[index] = changed;
    };
    switch (pick(0, 9)) {
        case 0: {
            const std::size_t last = std::min(story.size() - 1, at + pick(1, 20));
            for (std::size_t index = at; index <= last; ++index) settingsOf(index);
            return {"settings of ¶" + std::to_string(at + 1) + " to ¶" + std::to_string(last + 1), at, last};
        }
        case 1:
            story[at].text = RandomParagraph(random, width).text;
            return {"text of ¶" + std::to_string(at + 1), at, at};
        case 2:
            story.insert(story.begin() + static_cast<std::ptrdiff_t>(at), RandomParagraph(random, width));
            return {"¶" + std::to_string(at + 1) + " added", at, at};
        case 3:
            if (story.size() < 2) return {"nothing", at, at};
            story.erase(story.begin() + static_cast<std::ptrdiff_t>(at));
            return {"¶" + std::to_string(at + 1) + " taken out", at, at};
        case 4:
            return {"nothing at ¶" + std::to_string(at + 1), at, at};
        default:
            settingsOf(at);
            return {"settings of ¶" + std::to_string(at + 1), at, at};
    }
}

struct GeometryCase {
    std::string name;
    Geometry geometry;
};

std::ostream& operator<<(std::ostream& out, const GeometryCase& geometryCase) { return out << geometryCase.name; }

class IncrementalLayoutTest : public testing::TestWithParam<GeometryCase> {
protected:
    // `body(random, story, kept)` on a random story of `paragraphs` for each seed from 1 to
    // `seeds`, with its layout kept; the first seed that fails ends the test.
    template <typename Body>
    void OnRandomStories(unsigned seeds, std::size_t paragraphs, Body body) {
        const Geometry& geometry = GetParam().geometry;
        for (unsigned seed = 1; seed <= seeds; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            std::mt19937 random(seed);
            std::vector<Paragraph> story = RandomStory(random, paragraphs, geometry.charactersPerLine);
            ParagraphSpan source(story);
            IncrementalLayout kept(source, geometry);
            body(random, story, kept);
            if (HasFailure()) return;
        }
    }
};

// After each of a chain of random edits, the kept layout is the whole composition's and the
// change it tells is exactly the pages on which the two whole layouts differ, within the
// pages it composed again; after the chain, every page it hands out is that layout's page,
// and `layout` writes it as it writes the whole composition.
TEST_P(IncrementalLayoutTest, EditsGiveTheWholeCompositionsLayout) {
    const Geometry& geometry = GetParam().geometry;
    OnRandomStories(16, 150, [&](std::mt19937& random, std::vector<Paragraph>& story, IncrementalLayout& kept) {
        Layout before = Compose(story, geometry);
        std::vector<PageItems> pagesBefore = ItemsByPage(before);
        for (int step = 1; step <= 12; ++step) {
            const Edit edit = RandomEdit(random, story, geometry.charactersPerLine);
            SCOPED_TRACE("edit " + std::to_string(step) + ": " + edit.what);
            ParagraphSpan edited(story);
            const LayoutChange change = kept.Update(edited, edit.first, edit.last);
            const Layout whole = Compose(story, geometry);
            ExpectSameLayout(kept.ToLayout(), whole);
            EXPECT_EQ(change.pagesBefore, before.pages);
            EXPECT_EQ(change.pages, whole.pages);
            std::vector<PageItems> pages = ItemsByPage(whole);
            EXPECT_EQ(change.changed, ChangedPages(pagesBefore, pages));
            EXPECT_EQ(change.violationsChanged, before.violations != whole.violations);
            ASSERT_FALSE(change.composed.Empty());
            if (!change.changed.Empty()) {
                EXPECT_GE(change.changed.first, change.composed.first);
                EXPECT_LE(change.changed.last, std::max(change.composed.last, before.pages));
            }
            if (testing::Test::HasFailure()) return;
            before = whole;
            pagesBefore = std::move(pages);
        }
        ASSERT_EQ(kept.Pages(), pagesBefore.size());
        for (std::size_t page = 1; page <= pagesBefore.size(); ++page) {
            EXPECT_TRUE(ItemsOf(kept.Page(page)) == pagesBefore[page - 1]) << "page " << page;
        }
        ExpectSameOutput(kept, before);
    });
}

INSTANTIATE_TEST_SUITE_P(Geometries, IncrementalLayoutTest,
                         testing::Values(GeometryCase{"Default", DefaultGeometry()},
                                         GeometryCase{"SmallPages", {{2, 1}, 4, 10}},
                                         GeometryCase{"OneLineColumns", {{1}, 1, 6}},
                                         GeometryCase{"WidePages", {{3, 2}, 5, 12}},
                                         GeometryCase{"ThreeFramesOfTwoLines", {{1, 1, 1}, 2, 8}}),
                         vxtest::CaseName());

// The page of a paragraph, as the kept layout finds it after edits, is the page of its first
// line in the whole composition: also past pages left empty and paragraphs split over pages.
TEST_P(IncrementalLayoutTest, FindsThePageOfEachParagraph) {
    const Geometry& geometry = GetParam().geometry;
    OnRandomStories(4, 120, [&](std::mt19937& random, std::vector<Paragraph>& story, IncrementalLayout& kept) {
        for (int step = 0; step <= 3; ++step) {
            if (step > 0) {
                const Edit edit = RandomEdit(random, story, geometry.charactersPerLine);
                ParagraphSpan edited(story);
                kept.Update(edited, edit.first, edit.last);
            }
            const Layout whole = Compose(story, geometry);
            for (const ParagraphPlacement& placement : whole.paragraphs) {
                ASSERT_EQ(kept.PageOf(placement.paragraph), placement.first.page) << "¶" << placement.paragraph;
            }
            EXPECT_EQ(kept.PageOf(story.size() + 1), 0u);
        }
    });
}

// Chapters of a heading that starts on the next page and keeps with the next two lines, then
// paragraphs of two to four lines, some kept together; pages of one column of eight lines.
std::vector<Paragraph> Chapters(std::size_t chapters, std::size_t paragraphsEach) {
    std::vector<Paragraph> story;
    for (std::size_t chapter = 0; chapter < chapters; ++chapter) {
        story.push_back(P(1).Next(2).Start(StartParagraph::OnNextPage));
        for (std::size_t index = 0; index < paragraphsEach; ++index) {
            P paragraph(2 + static_cast<int>(index % 3));
            if (index % 4 == 1) paragraph.Together();
            story.push_back(paragraph);
        }
    }
    return story;
}

class ChapterStory : public testing::Test {
protected:
    static constexpr std::size_t kChapterParagraphs = 12;
    const Geometry fGeometry{{1}, 8, kTestWidth};
    std::vector<Paragraph> fStory = Chapters(40, kChapterParagraphs);
    ParagraphSpan fSource{fStory};
    IncrementalLayout fKept{fSource, fGeometry};
    const Layout fBefore = Compose(fStory, fGeometry);

    std::size_t PageOf(std::size_t index) const { return fBefore.paragraphs[index].first.page; }
};

// An edit inside chapter 20 is composed from the page before the edited paragraph's at the
// latest, up to the page where chapter 21 starts at the latest: none of the story's other
// pages is composed again.
TEST_F(ChapterStory, AnUpdateComposesTheEditedChapterAlone) {
    const std::size_t edited = 19 * (kChapterParagraphs + 1) + 6;
    const std::size_t nextChapter = 20 * (kChapterParagraphs + 1);
    fStory[edited].keepTogether = !fStory[edited].keepTogether;
    fStory[edited].keepWithNext = 5;
    const LayoutChange change = fKept.Update(fSource, edited, edited);
    ASSERT_FALSE(change.changed.Empty()) << "the edit moved no line";
    EXPECT_GE(change.composed.first + 1, PageOf(edited));
    EXPECT_LE(change.composed.first, PageOf(edited));
    EXPECT_LE(change.composed.last, PageOf(nextChapter));
    ExpectSameLayout(fKept.ToLayout(), Compose(fStory, fGeometry));
}

// An edit that changes nothing composes about a column's worth again and tells no change.
TEST_F(ChapterStory, AnEditThatChangesNothingChangesNoPage) {
    const std::size_t edited = 200;
    const LayoutChange change = fKept.Update(fSource, edited, edited);
    EXPECT_TRUE(change.changed.Empty());
    EXPECT_FALSE(change.violationsChanged);
    EXPECT_EQ(change.pages, fBefore.pages);
    EXPECT_LE(change.composed.last - change.composed.first, 1u);
}

// An edit that a whole composition refuses leaves the kept layout as it was.
TEST_F(ChapterStory, ARefusedEditKeepsTheLayout) {
    fStory[100].keepFirst = 51;
    EXPECT_THROW(fKept.Update(fSource, 100, 100), std::invalid_argument);
    ExpectSameLayout(fKept.ToLayout(), fBefore);
}

}  // namespace
}  // namespace vellix::composer::test
