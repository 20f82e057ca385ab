// Where a column ends when the keep options forbid the break at its foot.
//
// Every point between two lines of a column is a break the column may take (the point
// above its first line is not: a column holds at least one line). A point is forbidden by
// at most two rules, the keep-together rule of the paragraph it falls in and the keep with
// next of the paragraph before. When the column is full and the point at its foot is
// forbidden, the column takes the point of least cost, compared in this order:
// 1. the fewest rules newly broken that a column could hold. A rule broken at an earlier
//    break costs nothing more, so a range already broken never blocks a later break;
// 2. with as many, the point whose strongest such rule gives way first (`GivesWay`), then
//    whose other one does;
// 3. then whether the point is the first to break a rule that no column can hold (more
//    lines than a column has): such a rule breaks somewhere anyway, but the lines it keeps
//    still start a column when that breaks nothing else;
// 4. then the latest point: the fewest lines moved to the next column.
// Starts never give way: a forced break is no choice, and it bans nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "composer/Composer.h"

namespace vellix::composer {

// The order in which the rules give way when not all can be kept, first to give way first:
// - the line count of keep with next (the last line of a paragraph stays with some but not
//   all of the next paragraph's first lines) is a preference about how much follows a
//   heading, and a heading with a line of its text below it still reads as one;
// - start/end guards single lines at a column's top or foot: a fault the reader sees, but
//   one line's worth;
// - keep all lines asks for a whole paragraph in one column, more than start/end asks;
// - keep with next itself, the last line of a paragraph alone at the foot of a column, away
//   from all that it leads into, is the worst to break.
enum class GivesWay : std::uint8_t {
    KeepWithNextLines = 0,
    KeepStartEnd = 1,
    KeepAllLines = 2,
    KeepWithNext = 3,
};

struct LineOfParagraph {
    std::size_t paragraph;  // number
    std::size_t line;       // from 0
    std::size_t lineCount;
    friend bool operator==(const LineOfParagraph&, const LineOfParagraph&) = default;
};

// A point where a column may break, before the line `before`, and the rules that forbid it.
struct BreakPoint {
    LineOfParagraph before;
    std::array<RuleOfParagraph, 2> bans{};
    std::uint8_t banCount = 0;

    void Ban(KeepRule rule, std::size_t paragraph) { bans[banCount++] = {rule, paragraph}; }
    std::span<const RuleOfParagraph> Bans() const { return {bans.data(), banCount}; }
    GivesWay Order(const RuleOfParagraph& ban) const;
    friend bool operator==(const BreakPoint&, const BreakPoint&) = default;
};

// By paragraph: which rules are broken already and which no column can hold. Only the
// paragraphs that the column being filled can still reach are held (from the one before the
// column's first line on), so that what a flow carries from line to line stays the size of
// a column however long the story, and two flows at the same place compare in that size.
class RuleLedger {
public:
    // The paragraph after the last opened (the first: paragraph 1) is about to be placed;
    // its rules start neither broken nor unkeepable.
    void OpenNext() { fRules.push_back(0); }
    // The rules of the paragraphs before `paragraph` are asked about no more.
    void ForgetBefore(std::size_t paragraph);
    // The first paragraph whose rules are still held.
    std::size_t Oldest() const { return fOldest; }

    bool IsBroken(const RuleOfParagraph& rule) const { return (Entry(rule) & Bit(rule, 0)) != 0; }
    bool IsUnkeepable(const RuleOfParagraph& rule) const { return (Entry(rule) & Bit(rule, 3)) != 0; }
    // False when the rule was broken already.
    bool MarkBroken(const RuleOfParagraph& rule);
    void MarkUnkeepable(const RuleOfParagraph& rule) { Entry(rule) |= Bit(rule, 3); }

    // The same paragraphs held, with the same rules broken and unkeepable.
    bool operator==(const RuleLedger& other) const;

private:
    static std::uint8_t Bit(const RuleOfParagraph& rule, unsigned shift) {
        return static_cast<std::uint8_t>(1u << (static_cast<unsigned>(rule.rule) + shift));
    }
    std::uint8_t Entry(const RuleOfParagraph& rule) const { return fRules[rule.paragraph - fFirst]; }
    std::uint8_t& Entry(const RuleOfParagraph& rule) { return fRules[rule.paragraph - fFirst]; }

    // A bit for each rule broken, three higher for unkeepable, from paragraph `fFirst` on;
    // the entries before `fOldest` are dropped once they are the larger part.
    std::vector<std::uint8_t> fRules;
    std::size_t fFirst = 1;
    std::size_t fOldest = 1;
};

// What breaking at a point costs, given the rules broken so far; lower is better.
using BreakCost = std::uint16_t;
BreakCost CostOf(const BreakPoint& point, const RuleLedger& ledger);

// The points of the column being filled, one before each of its lines, and the best of
// them so far.
class ColumnBreaks {
public:
    explicit ColumnBreaks(int linesPerColumn);
    ColumnBreaks() = default;

    // A new column starts.
    void Clear();
    // The point before the column's next line; the first one of a column is its top.
    void Add(const BreakPoint& point, const RuleLedger& ledger);
    std::size_t Size() const { return fPoints.size(); }
    const BreakPoint& At(std::size_t line) const { return fPoints[line]; }

    // The best point so far with its cost: the line of the column before which the column
    // would break (from 1), or 0 while the column has only its first line.
    std::size_t Best() const { return fBest; }
    BreakCost BestCost() const { return fBestCost; }

    // The rules that the break before `line` keeps: those that forbid a later point of the
    // column or `foot`, are not broken already, and do not forbid that break.
    std::vector<RuleOfParagraph> RulesKeptBy(std::size_t line, const BreakPoint& foot, const RuleLedger& ledger) const;

    // The lines from `line` on start the next column; their points are costed again.
    void MoveToNextColumn(std::size_t line, const RuleLedger& ledger);

    bool operator==(const ColumnBreaks&) const = default;

private:
    void Consider(std::size_t line, const RuleLedger& ledger);

    std::vector<BreakPoint> fPoints;  // by line of the column
    std::size_t fBest = 0;
    BreakCost fBestCost = 0;
};

}  // namespace vellix::composer
