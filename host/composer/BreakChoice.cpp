#include "composer/BreakChoice.h"

#include <algorithm>

namespace vellix::composer {
namespace {

// Rules arrive in paragraph order (within a point, a paragraph's own rule before the keep
// with next of the one before), so only rules of the current paragraph and the one before
// can repeat, and looking at those at the back finds every repeat.
void AddOnce(std::vector<RuleOfParagraph>& rules, const RuleOfParagraph& rule) {
    for (auto it = rules.rbegin(); it != rules.rend() && it->paragraph + 1 >= rule.paragraph; ++it) {
        if (*it == rule) return;
    }
    rules.push_back(rule);
}

bool Forbids(const BreakPoint& point, const RuleOfParagraph& rule) {
    const auto bans = point.Bans();
    return std::find(bans.begin(), bans.end(), rule) != bans.end();
}

}  // namespace

GivesWay BreakPoint::Order(const RuleOfParagraph& ban) const {
    switch (ban.rule) {
        case KeepRule::KeepWithNext:
            return before.line == 0 ? GivesWay::KeepWithNext : GivesWay::KeepWithNextLines;
        case KeepRule::KeepStartEnd:
            return GivesWay::KeepStartEnd;
        case KeepRule::KeepAllLines:
            return GivesWay::KeepAllLines;
    }
    return GivesWay::KeepWithNext;
}

void RuleLedger::ForgetBefore(std::size_t paragraph) {
    if (paragraph <= fOldest) return;
    fOldest = paragraph;
    // Dropping the forgotten entries only once they outnumber the held ones keeps the cost a
    // paragraph constant.
    const std::size_t forgotten = fOldest - fFirst;
    if (forgotten > 32 && forgotten * 2 > fRules.size()) {
        fRules.erase(fRules.begin(), fRules.begin() + static_cast<std::ptrdiff_t>(forgotten));
        fFirst = fOldest;
    }
}

bool RuleLedger::MarkBroken(const RuleOfParagraph& rule) {
    const std::uint8_t bit = Bit(rule, 0);
    std::uint8_t& entry = Entry(rule);
    if ((entry & bit) != 0) return false;
    entry |= bit;
    return true;
}

bool RuleLedger::operator==(const RuleLedger& other) const {
    const auto held = [](const RuleLedger& ledger) {
        return std::span<const std::uint8_t>(ledger.fRules).subspan(ledger.fOldest - ledger.fFirst);
    };
    const auto mine = held(*this);
    const auto theirs = held(other);
    return fOldest == other.fOldest && std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end());
}

// Packed so that comparing the numbers compares the costs: the count of keepable rules
// above their strongest and weakest order, and lowest whether an unkeepable one breaks.
BreakCost CostOf(const BreakPoint& point, const RuleLedger& ledger) {
    unsigned keepable = 0;
    unsigned strongest = 0;
    unsigned weakest = 3;
    unsigned unkeepable = 0;  // 0 or 1: how many of them break here does not matter
    for (const RuleOfParagraph& ban : point.Bans()) {
        if (ledger.IsBroken(ban)) continue;
        if (ledger.IsUnkeepable(ban)) {
            unkeepable = 1;
            continue;
        }
        const auto order = static_cast<unsigned>(point.Order(ban));
        ++keepable;
        strongest = std::max(strongest, order);
        weakest = std::min(weakest, order);
    }
    if (keepable == 0) weakest = 0;
    return static_cast<BreakCost>(keepable << 6 | strongest << 4 | weakest << 2 | unkeepable);
}

ColumnBreaks::ColumnBreaks(int linesPerColumn) { fPoints.reserve(static_cast<std::size_t>(linesPerColumn)); }

void ColumnBreaks::Clear() {
    fPoints.clear();
    fBest = 0;
    fBestCost = 0;
}

void ColumnBreaks::Add(const BreakPoint& point, const RuleLedger& ledger) {
    fPoints.push_back(point);
    if (fPoints.size() > 1) Consider(fPoints.size() - 1, ledger);
}

// Ties go to the later point.
void ColumnBreaks::Consider(std::size_t line, const RuleLedger& ledger) {
    const BreakPoint& point = fPoints[line];
    const BreakCost cost = point.banCount == 0 ? 0 : CostOf(point, ledger);
    if (fBest == 0 || cost <= fBestCost) {
        fBest = line;
        fBestCost = cost;
    }
}

std::vector<RuleOfParagraph> ColumnBreaks::RulesKeptBy(std::size_t line, const BreakPoint& foot,
                                                       const RuleLedger& ledger) const {
    std::vector<RuleOfParagraph> kept;
    const BreakPoint& taken = fPoints[line];
    const auto keep = [&](const BreakPoint& point) {
        for (const RuleOfParagraph& ban : point.Bans()) {
            if (!ledger.IsBroken(ban) && !Forbids(taken, ban)) AddOnce(kept, ban);
        }
    };
    for (std::size_t later = line + 1; later < fPoints.size(); ++later) keep(fPoints[later]);
    keep(foot);
    return kept;
}

void ColumnBreaks::MoveToNextColumn(std::size_t line, const RuleLedger& ledger) {
    fPoints.erase(fPoints.begin(), fPoints.begin() + static_cast<std::ptrdiff_t>(line));
    fBest = 0;
    fBestCost = 0;
    for (std::size_t moved = 1; moved < fPoints.size(); ++moved) Consider(moved, ledger);
}

}  // namespace vellix::composer
