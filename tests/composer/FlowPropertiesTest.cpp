// Random stories through several geometries, checked against the rules as a reader of the
// layout sees them: lines fill columns from the top in reading order, a rule is reported
// broken exactly when the layout breaks it, starts land on the first place they allow, the
// empty pages reported are those without lines, a column ends early only before a start
// or where a keep option moved the break, and no other break in a column would have kept a
// rule that its break broke without breaking another.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RandomStory.h"
#include "StoryBuilder.h"
#include "composer/Composer.h"
#include "composer/LayoutJson.h"
#include "composer/LayoutText.h"
#include "composer/LineBreaker.h"
#include "support/CaseName.h"

namespace vellix::composer::test {
namespace {

// Reads a layout back against its story, working the rules out from line positions instead of
// asking the composer. Columns are numbered from 0 through the whole layout, which turns questions
// of place into comparisons of numbers. The order of calls matters: CheckLinesFillColumnsInOrder
// makes positions usable as indexes and sorted, and CheckParagraphsHoldTheirLines, to be called
// once, fills `fFirstLines`, which later checks read. The layout and story are held by reference
// and must outlive the reader.
class LayoutReader {
public:
    LayoutReader(const Layout& layout, const std::vector<Paragraph>& story)
        : fLayout(layout), fStory(story), fLines(static_cast<std::size_t>(layout.geometry.linesPerColumn)) {
        // Running sums give each frame its first column within a page: columns {2, 1} give starts
        // 0 and 2 and 3 columns per page.
        for (std::size_t frame = 0; frame < layout.geometry.frameColumns.size(); ++frame) {
            fFrameStarts.push_back(fColumnsPerPage);
            fColumnsPerPage += static_cast<std::size_t>(layout.geometry.frameColumns[frame]);
        }
        for (const Violation& violation : layout.violations) fViolations.insert({violation.rule, violation.paragraph});
    }

    void CheckLinesFillColumnsInOrder() const {
        for (std::size_t index = 0; index < fLayout.lines.size(); ++index) {
            const Position& at = fLayout.lines[index].at;
            // Frame and column are bounded before Column uses the frame as an index into
            // `fFrameStarts`.
            ASSERT_GE(at.frame, 1);
            ASSERT_LE(static_cast<std::size_t>(at.frame), fFrameStarts.size());
            ASSERT_GE(at.column, 1);
            ASSERT_LE(at.column, fLayout.geometry.frameColumns[static_cast<std::size_t>(at.frame - 1)]);
            const bool sameColumn = index > 0 && Column(fLayout.lines[index - 1].at) == Column(at);
            ASSERT_TRUE(index == 0 || Column(fLayout.lines[index - 1].at) <= Column(at)) << "line " << index;
            ASSERT_EQ(at.line, sameColumn ? fLayout.lines[index - 1].at.line + 1 : 1) << "line " << index;
            ASSERT_LE(static_cast<std::size_t>(at.line), fLines);
        }
        // The last page must hold the last line, so an empty page after the end of the story is an
        // error.
        if (!fLayout.lines.empty()) {
            EXPECT_EQ(fLayout.pages, fLayout.lines.back().at.page);
        }
    }

    void CheckParagraphsHoldTheirLines() {
        ASSERT_EQ(fLayout.paragraphs.size(), fStory.size());
        std::size_t line = 0;
        for (std::size_t index = 0; index < fStory.size(); ++index) {
            const ParagraphPlacement& placement = fLayout.paragraphs[index];
            // The story is broken into lines again here, so the expected count does not come from
            // the layout under test. The lookups after the inner loop need a count of at least 1,
            // for an empty text too.
            const std::size_t count = BreakIntoLines(fStory[index].text, fLayout.geometry.charactersPerLine).size();
            ASSERT_EQ(placement.lineCount, count);
            fFirstLines.push_back(line);
            for (std::size_t k = 0; k < count; ++k, ++line) {
                ASSERT_EQ(fLayout.lines[line].paragraph, index + 1);
            }
            EXPECT_EQ(placement.first, fLayout.lines[fFirstLines.back()].at);
            EXPECT_EQ(placement.last, fLayout.lines[line - 1].at);
        }
        // Lines left over after the last paragraph would belong to none.
        ASSERT_EQ(line, fLayout.lines.size());
    }

    // Decides from the positions alone whether each rule is kept and compares that with the
    // reports, in both directions. `keepAllLines`, `keepFirst` and `keepLast` count only where
    // `keepTogether` is set, and `keepWithNext` of the last paragraph asks for nothing.
    void CheckViolationsAreExactlyTheBrokenRules() const {
        for (std::size_t index = 0; index < fStory.size(); ++index) {
            const Paragraph& paragraph = fStory[index];
            const std::size_t number = index + 1;
            const std::size_t count = fLayout.paragraphs[index].lineCount;
            const std::size_t first = fFirstLines[index];
            if (paragraph.keepTogether && paragraph.keepAllLines) {
                Expect(KeepRule::KeepAllLines, number, OneColumn(first, first + count));
            } else if (paragraph.keepTogether) {
                const auto start = static_cast<std::size_t>(paragraph.keepFirst);
                const auto end = static_cast<std::size_t>(paragraph.keepLast);
                const bool kept = count < start + end ? OneColumn(first, first + count)
                                                      : OneColumn(first, first + start) &&
                                                            OneColumn(first + count - end, first + count);
                Expect(KeepRule::KeepStartEnd, number, kept);
            }
            if (paragraph.keepWithNext > 0 && number < fStory.size()) {
                const std::size_t next = fFirstLines[index + 1];
                // The rule reaches no further than the next paragraph: 5 lines asked of a
                // paragraph of 2 count as 2.
                const std::size_t withNext =
                    std::min(static_cast<std::size_t>(paragraph.keepWithNext), fLayout.paragraphs[index + 1].lineCount);
                Expect(KeepRule::KeepWithNext, number,
                       fStory[index + 1].start == StartParagraph::Anywhere && OneColumn(next - 1, next + withNext));
            }
        }
        // Expect counts the reports it was asked about, so a report for a rule the paragraph does
        // not have leaves this count short. The set drops duplicates, which the next comparison
        // with the vector's size brings to light.
        EXPECT_EQ(fReportedRulesFound, fViolations.size()) << "a violation of a rule that no paragraph has";
        EXPECT_EQ(fViolations.size(), fLayout.violations.size()) << "a rule of a paragraph reported twice";
    }

    // The first paragraph is skipped, as it is at the top of the layout whatever its start.
    void CheckStartsLandOnTheFirstPlaceTheyAllow() const {
        for (std::size_t index = 1; index < fStory.size(); ++index) {
            if (fStory[index].start == StartParagraph::Anywhere) continue;
            const Position& last = fLayout.lines[fFirstLines[index] - 1].at;
            const bool full = static_cast<std::size_t>(last.line) == fLines;
            const std::size_t column = Column(last) + (full ? 1 : 0);
            const std::size_t expected = FirstAllowed(fStory[index].start, column, full);
            EXPECT_EQ(Column(fLayout.lines[fFirstLines[index]].at), expected) << "paragraph " << index + 1;
        }
    }

    void CheckEmptyPagesAreThePagesWithoutLines() const {
        std::set<std::size_t> emptyPages;
        for (std::size_t page = 1; page <= fLayout.pages; ++page) emptyPages.insert(page);
        for (const PlacedLine& line : fLayout.lines) emptyPages.erase(line.at.page);
        std::set<std::size_t> reported;
        for (const EmptyPage& page : fLayout.emptyPages) reported.insert(page.page);
        EXPECT_EQ(reported, emptyPages);
    }

    // Goes through lines and keep breaks side by side. `nextBreak` moves on at a match alone, so
    // the breaks must be in reading order, and one that matches no early end is left over and
    // fails the last comparison.
    void CheckColumnsEndEarlyOnlyBeforeAStartOrAtAKeepBreak() const {
        std::size_t nextBreak = 0;
        for (std::size_t index = 0; index + 1 < fLayout.lines.size(); ++index) {
            const Position& at = fLayout.lines[index].at;
            const PlacedLine& following = fLayout.lines[index + 1];
            if (Column(following.at) == Column(at) || static_cast<std::size_t>(at.line) == fLines) continue;
            if (nextBreak < fLayout.breaks.size() && fLayout.breaks[nextBreak].at == at) {
                const KeepBreak& keepBreak = fLayout.breaks[nextBreak++];
                EXPECT_EQ(static_cast<std::size_t>(at.line + keepBreak.linesMoved), fLines);
                EXPECT_FALSE(keepBreak.causes.empty());
                continue;
            }
            const bool startsParagraph = fFirstLines[following.paragraph - 1] == index + 1;
            EXPECT_TRUE(startsParagraph && fStory[following.paragraph - 1].start != StartParagraph::Anywhere)
                << "column ends early at line " << index;
        }
        EXPECT_EQ(nextBreak, fLayout.breaks.size()) << "a keep break where no column ends early";
    }

    // Every column that ends by a choice (not before a start) could have ended after any
    // of its lines, up to a column's worth, before the next break. Against the rules broken
    // by the breaks before it, none of those other ends may break a strict part of the rules
    // that the column's own break newly breaks. Rules that no layout keeps do not count.
    void CheckNoOtherBreakInAColumnKeepsARuleForFree() const {
        const RuleRanges rules(*this);
        std::vector<std::size_t> breaks;  // a break after line i, before line i + 1
        for (std::size_t line = 0; line + 1 < fLayout.lines.size(); ++line) {
            if (Column(fLayout.lines[line].at) != Column(fLayout.lines[line + 1].at)) breaks.push_back(line);
        }
        // Rules broken by earlier breaks. Breaking such a rule again costs nothing, so it must not
        // count for or against a later break.
        std::set<RuleOfParagraph, RuleOrder> broken;
        const auto fresh = [&](std::size_t point) {
            std::vector<RuleOfParagraph> rulesAtPoint;
            for (const RuleOfParagraph& rule : rules.At(point)) {
                if (broken.count(rule) == 0 && !rules.NeverKept(rule)) rulesAtPoint.push_back(rule);
            }
            return rulesAtPoint;
        };
        std::size_t top = 0;
        for (std::size_t index = 0; index < breaks.size(); ++index) {
            const std::size_t taken = breaks[index];
            // The last break has no successor, so the last line of the story bounds the ends tried
            // for its column.
            const std::size_t nextBreak = index + 1 < breaks.size() ? breaks[index + 1] : fLayout.lines.size() - 1;
            const std::size_t next = fLayout.lines[taken + 1].paragraph;
            const bool forced =
                fFirstLines[next - 1] == taken + 1 && fStory[next - 1].start != StartParagraph::Anywhere;
            const std::vector<RuleOfParagraph> takenRules = fresh(taken);
            for (std::size_t other = top; !forced && other < std::min(top + fLines, nextBreak); ++other) {
                const std::vector<RuleOfParagraph> otherRules = fresh(other);
                // Fewer rules, all of them among those taken, make a strict part. Comparing sizes
                // works because a rule occurs at most once for a line: the start and end ranges of
                // a paragraph do not overlap when they are added apart.
                const bool part = otherRules.size() < takenRules.size() &&
                                  std::all_of(otherRules.begin(), otherRules.end(), [&](const RuleOfParagraph& rule) {
                                      return std::count(takenRules.begin(), takenRules.end(), rule) > 0;
                                  });
                if (part) {
                    ADD_FAILURE() << "the column from line " << top << " breaks after line " << taken << ", breaking "
                                  << testing::PrintToString(takenRules) << "; after line " << other << " it breaks "
                                  << testing::PrintToString(otherRules);
                    return;
                }
            }
            // Forced breaks are recorded too, since the rules they break are no longer fresh for
            // the columns after them.
            for (const RuleOfParagraph& rule : rules.At(taken)) broken.insert(rule);
            top = taken + 1;
        }
    }

private:
    // With columns {2, 1}, page 2, frame 1, column 2 is 1 * 3 + 0 + 1 = 4.
    std::size_t Column(const Position& at) const {
        return (at.page - 1) * fColumnsPerPage + fFrameStarts[static_cast<std::size_t>(at.frame - 1)] +
               static_cast<std::size_t>(at.column - 1);
    }

    // The range is half-open and must not be empty. Comparing its two ends is enough because the
    // lines are already known to be in column order.
    bool OneColumn(std::size_t begin, std::size_t end) const {
        return Column(fLayout.lines[begin].at) == Column(fLayout.lines[end - 1].at);
    }

    // To be called at most once for a rule of a paragraph, or `fReportedRulesFound` would count
    // the same report twice.
    void Expect(KeepRule rule, std::size_t paragraph, bool kept) const {
        const bool reported = fViolations.count({rule, paragraph}) > 0;
        fReportedRulesFound += reported ? 1 : 0;
        EXPECT_EQ(!reported, kept) << KeepRuleKey(rule) << " of paragraph " << paragraph
                                   << (kept ? " reported, though kept" : " broken, not reported");
    }

    // The first column, from `column` on, where a paragraph with `start` may begin; `atTop`
    // tells whether `column` is still empty.
    std::size_t FirstAllowed(StartParagraph start, std::size_t column, bool atTop) const {
        // With 3 columns per page, an odd-page start from a partly filled column 0 tries 1
        // onwards, passes over column 3, the top of page 2, and stops at column 6, the top of page
        // 3.
        for (std::size_t candidate = atTop ? column : column + 1;; ++candidate) {
            const std::size_t candidateOffset = candidate % fColumnsPerPage;
            const std::size_t page = candidate / fColumnsPerPage + 1;
            switch (start) {
                case StartParagraph::InNextColumn:
                    return candidate;
                case StartParagraph::InNextFrame:
                    if (std::find(fFrameStarts.begin(), fFrameStarts.end(), candidateOffset) != fFrameStarts.end()) {
                        return candidate;
                    }
                    break;
                case StartParagraph::OnNextPage:
                case StartParagraph::OnNextOddPage:
                case StartParagraph::OnNextEvenPage:
                    if (candidateOffset == 0 && (start == StartParagraph::OnNextPage ||
                                                 (page % 2 == 1) == (start == StartParagraph::OnNextOddPage))) {
                        return candidate;
                    }
                    break;
                // The caller skips Anywhere; the case completes the switch.
                case StartParagraph::Anywhere:
                    return column;
            }
        }
    }

    struct RuleOrder {
        bool operator()(const RuleOfParagraph& left, const RuleOfParagraph& right) const {
            return std::pair(left.paragraph, left.rule) < std::pair(right.paragraph, right.rule);
        }
    };

    // Each rule as the ranges of story lines that must share a column, read from the
    // paragraphs' options and line counts alone: which rules a break after a line breaks,
    // and which rules no layout keeps (a range longer than a column, or keep with next into
    // a paragraph whose start forces a break).
    class RuleRanges {
    public:
        // Needs `fFirstLines`, so CheckParagraphsHoldTheirLines must have run. Line counts are
        // read from the layout, but no positions.
        explicit RuleRanges(const LayoutReader& reader) : fAt(reader.fLayout.lines.size()), fLines(reader.fLines) {
            const std::vector<Paragraph>& story = reader.fStory;
            for (std::size_t index = 0; index < story.size(); ++index) {
                const Paragraph& paragraph = story[index];
                const std::size_t begin = reader.fFirstLines[index];
                const std::size_t count = reader.fLayout.paragraphs[index].lineCount;
                const std::size_t end = begin + count;
                if (paragraph.keepTogether) {
                    const auto first = static_cast<std::size_t>(paragraph.keepFirst);
                    const auto last = static_cast<std::size_t>(paragraph.keepLast);
                    if (paragraph.keepAllLines || count < first + last) {
                        Add({paragraph.keepAllLines ? KeepRule::KeepAllLines : KeepRule::KeepStartEnd, index + 1},
                            begin, end);
                    } else {
                        Add({KeepRule::KeepStartEnd, index + 1}, begin, begin + first);
                        Add({KeepRule::KeepStartEnd, index + 1}, end - last, end);
                    }
                }
                if (paragraph.keepWithNext > 0 && index + 1 < story.size()) {
                    const RuleOfParagraph rule{KeepRule::KeepWithNext, index + 1};
                    const std::size_t withNext = std::min(static_cast<std::size_t>(paragraph.keepWithNext),
                                                          reader.fLayout.paragraphs[index + 1].lineCount);
                    if (story[index + 1].start == StartParagraph::Anywhere) {
                        Add(rule, end - 1, end + withNext);
                    } else {
                        fNeverKept.insert(rule);
                    }
                }
            }
        }

        const std::vector<RuleOfParagraph>& At(std::size_t line) const { return fAt[line]; }
        bool NeverKept(const RuleOfParagraph& rule) const { return fNeverKept.count(rule) > 0; }

    private:
        // A range of n lines has n - 1 breaks inside it, so one of a single line adds none. A
        // range of exactly a column can still be kept; a longer one is marked as never kept but
        // still entered by line.
        void Add(const RuleOfParagraph& rule, std::size_t begin, std::size_t end) {
            if (end - begin > fLines) fNeverKept.insert(rule);
            for (std::size_t line = begin; line + 1 < end; ++line) fAt[line].push_back(rule);
        }

        std::vector<std::vector<RuleOfParagraph>> fAt;  // by story line: the rules a break after it breaks
        std::size_t fLines;
        std::set<RuleOfParagraph, RuleOrder> fNeverKept;
    };

    const Layout& fLayout;
    const std::vector<Paragraph>& fStory;
    std::size_t fLines;
    std::size_t fColumnsPerPage = 0;
    std::vector<std::size_t> fFrameStarts;  // the first column of each frame, counted through the page
    std::vector<std::size_t> fFirstLines;   // the first line of each paragraph
    std::set<std::pair<KeepRule, std::size_t>> fViolations;
    // Changed by Expect, which the const checks call.
    mutable std::size_t fReportedRulesFound = 0;
};

// Checks that each part the composer gives is of later pages than the one before and holds
// only what lies on its own pages, records the most lines given at once, and passes the
// parts on.
class PartChecker final : public LayoutSink {
public:
    // The sinks are not owned and must outlive the checker.
    explicit PartChecker(std::vector<LayoutSink*> next = {}) : fNext(std::move(next)) {}

    void Begin(const Geometry& geometry, std::size_t paragraphs) override {
        for (LayoutSink* sink : fNext) sink->Begin(geometry, paragraphs);
    }

    void Take(LayoutPart& part) override {
        EXPECT_GT(part.lastPage, fLastPage);
        const auto onItsPages = [&](const Position& at) { return at.page > fLastPage && at.page <= part.lastPage; };
        for (const LineView& line : part.lines) EXPECT_TRUE(onItsPages(line.at)) << "¶" << line.paragraph;
        for (const KeepBreak& keepBreak : part.breaks) EXPECT_TRUE(onItsPages(keepBreak.at));
        for (const EmptyPage& page : part.emptyPages) {
            EXPECT_TRUE(page.page > fLastPage && page.page <= part.lastPage) << "page " << page.page;
        }
        fMostLines = std::max(fMostLines, part.lines.size());
        fLastPage = part.lastPage;
        for (LayoutSink* sink : fNext) sink->Take(part);
    }

    void End() override {
        for (LayoutSink* sink : fNext) sink->End();
    }

    std::size_t MostLines() const { return fMostLines; }
    // Pages count from 1, so the last page seen is also the number of pages.
    std::size_t Pages() const { return fLastPage; }

private:
    std::vector<LayoutSink*> fNext;
    std::size_t fLastPage = 0;
    std::size_t fMostLines = 0;
};

struct GeometryCase {
    std::string name;
    Geometry geometry;
};

std::ostream& operator<<(std::ostream& out, const GeometryCase& geometryCase) { return out << geometryCase.name; }

class FlowPropertiesTest : public testing::TestWithParam<GeometryCase> {};

// Calls `check` with each of `seeds` random stories of 300 paragraphs and its layout in
// `geometry`, until a check fails.
template <typename Check>
void ForRandomStories(const Geometry& geometry, unsigned seeds, Check check) {
    // A new generator for each seed lets a failing story be made again from its seed alone. An
    // ASSERT inside `check` leaves just the check, so the loop asks for failures itself and stops.
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const std::vector<Paragraph> story = RandomStory(random, 300, geometry.charactersPerLine);
        check(story, Compose(story, geometry));
        if (testing::Test::HasFailure()) return;
    }
}

TEST_P(FlowPropertiesTest, RandomStoriesFollowTheRules) {
    ForRandomStories(GetParam().geometry, 12, [](const std::vector<Paragraph>& story, const Layout& layout) {
        LayoutReader reader(layout, story);
        // The first two checks prepare the ground for the others, and a fatal failure inside them
        // would return from the check alone; the macro ends this lambda as well, before wrong
        // indexes are used.
        ASSERT_NO_FATAL_FAILURE(reader.CheckLinesFillColumnsInOrder());
        ASSERT_NO_FATAL_FAILURE(reader.CheckParagraphsHoldTheirLines());
        reader.CheckViolationsAreExactlyTheBrokenRules();
        reader.CheckStartsLandOnTheFirstPlaceTheyAllow();
        reader.CheckEmptyPagesAreThePagesWithoutLines();
        reader.CheckColumnsEndEarlyOnlyBeforeAStartOrAtAKeepBreak();
        reader.CheckNoOtherBreakInAColumnKeepsARuleForFree();
    });
}

// Composed a page at a time, every page comes once, whole and final: the text and the JSON
// written from the pages as they come are those written from the whole layout.
TEST_P(FlowPropertiesTest, PagesAsTheyComeMakeTheWholeLayout) {
    const Geometry& geometry = GetParam().geometry;
    ForRandomStories(geometry, 4, [&geometry](const std::vector<Paragraph>& story, const Layout& layout) {
        std::ostringstream text;
        std::ostringstream json;
        LayoutTextWriter textWriter(text, {.colour = true});
        LayoutJsonWriter jsonWriter(json);
        // Both writers receive the same parts from one composition, and the checker tests them on
        // the way.
        PartChecker checker({&textWriter, &jsonWriter});
        Compose(story, geometry, checker);
        EXPECT_EQ(checker.Pages(), layout.pages);
        // Both sides must use the same options, or the texts would differ for reasons other than
        // the paging.
        EXPECT_EQ(text.str(), RenderLayoutText(layout, {.colour = true}));
        std::ostringstream wholeJson;
        WriteLayoutJson(wholeJson, layout);
        EXPECT_EQ(json.str(), wholeJson.str());
    });
}

// However long the story, the composer gives no more than a page of lines at once.
TEST(LayoutStream, HoldsAPageOfLinesHoweverLongTheStory) {
    const Geometry geometry{{3, 2}, 5, 12};
    std::mt19937 random(7);
    const std::vector<Paragraph> story = RandomStory(random, 200000, geometry.charactersPerLine);
    PartChecker checker;
    Compose(story, geometry, checker);
    // Guards the next check, which would prove little if the story filled few pages. The bound of
    // 25 is one page: 3 + 2 columns of 5 lines.
    EXPECT_GT(checker.Pages(), 10000u);
    EXPECT_LE(checker.MostLines(), 25u);
}

// The small geometries bring out edge cases. In columns of one line no rule that joins two lines
// can be kept, and with three frames of one column the next column is also the next frame.
INSTANTIATE_TEST_SUITE_P(Geometries, FlowPropertiesTest,
                         testing::Values(GeometryCase{"Default", DefaultGeometry()},
                                         GeometryCase{"SmallPages", {{2, 1}, 4, 10}},
                                         GeometryCase{"OneLineColumns", {{1}, 1, 6}},
                                         GeometryCase{"WidePages", {{3, 2}, 5, 12}},
                                         GeometryCase{"ThreeFramesOfTwoLines", {{1, 1, 1}, 2, 8}}),
                         vxtest::CaseName());

}  // namespace
}  // namespace vellix::composer::test
