/*
 * Finds how the keep settings of a story differ between two moments and puts the differences into
 * words. TakeKeepSnapshot copies the values of paragraphs and styles, and CompareKeepSnapshots
 * sets two such copies side by side. ChangeGrouping gathers the paragraphs that changed alike into
 * one group and gives a style a group of its own. ChangeLines then writes one line for each group,
 * with a long list of paragraph ranges shortened if the caller sets a limit.
 */
#include "session/ChangeReport.h"

#include <algorithm>
#include <charconv>

#include "session/StoryBinding.h"

namespace vellix {
// The changes come in the order of the setting table, so two items that changed alike give equal
// lists, which the grouping compares with ==. The number of a setting is also its slot in the
// values.
std::vector<SettingChange> SettingChanges(const KeepValues& before, const KeepValues& after) {
    std::vector<SettingChange> changes;
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        const auto slot = static_cast<std::size_t>(info.setting);
        if (before[slot] != after[slot]) changes.push_back({info.setting, before[slot], after[slot]});
    }
    return changes;
}

// The bounds test on fLast comes first, as there may be no group yet to look at. A run of
// paragraphs with the same changes then skips the search through the groups.
void ChangeGrouping::AddParagraphs(std::int32_t first, std::int32_t count, const std::vector<SettingChange>& changes) {
    // Neighbouring paragraphs mostly changed alike: the group last added to is tried first.
    if (fLast >= fReport.groups.size() || fReport.groups[fLast].changes != changes) fLast = GroupOf(changes);
    AddTo(fLast, first, count);
}

// Looks at the changes alone, not at whether a group belongs to a style. Paragraphs therefore have
// to be added before styles, or they could join a style's group, whose line names just the style.
std::size_t ChangeGrouping::GroupOf(const std::vector<SettingChange>& changes) {
    auto& groups = fReport.groups;
    const auto same = static_cast<std::size_t>(
        std::find_if(groups.begin(), groups.end(), [&](const ChangeGroup& group) { return group.changes == changes; }) -
        groups.begin());
    // When nothing matches, the index found equals the old size, which is exactly where the new
    // group lands, so it can be returned in both cases.
    if (same == groups.size()) groups.push_back({{}, {}, changes});
    return same;
}

void ChangeGrouping::AddTo(std::size_t group, std::int32_t first, std::int32_t count) {
    fReport.groups[group].paragraphs.Add(first, count);
}

// Makes a new group even if another style changed in the same way; the name is what tells
// ChangeLines to write a style and not paragraphs.
void ChangeGrouping::AddStyle(std::string name, std::vector<SettingChange> changes) {
    fReport.groups.push_back({{}, std::move(name), std::move(changes)});
}

KeepSnapshot TakeKeepSnapshot(Story& story) {
    KeepSnapshot snapshot;
    snapshot.locked = story.IsLocked();
    snapshot.paragraphs.reserve(static_cast<std::size_t>(story.CountParagraphs()));
    for (std::int32_t i = 0; i < story.CountParagraphs(); ++i)
        snapshot.paragraphs.push_back(ValuesOf(*story.GetParagraph(i)));
    const auto masks = story.ParagraphColumns().SetMasks();
    // The masks are copied, so the snapshot keeps them as they were when the story is edited
    // later.
    snapshot.ownSettings.assign(masks.begin(), masks.end());
    for (std::int32_t i = 0; i < story.CountStyles(); ++i) {
        // Values and names are added in step, so one index serves both lists.
        snapshot.styles.push_back(ValuesOf(*story.GetStyle(i)));
        snapshot.styleNames.push_back(story.GetStyle(i)->GetName());
    }
    return snapshot;
}

// Compares the setting values alone; a difference in locked or ownSettings gives no entry in the
// report.
ChangeReport CompareKeepSnapshots(const KeepSnapshot& before, const KeepSnapshot& after) {
    ChangeGrouping grouping;
    // Paragraphs are only ever edited, never added or removed, while a session runs.
    const std::size_t paragraphs = std::min(before.paragraphs.size(), after.paragraphs.size());
    for (std::size_t i = 0; i < paragraphs; ++i) {
        const auto changes = SettingChanges(before.paragraphs[i], after.paragraphs[i]);
        if (!changes.empty()) grouping.AddParagraphs(static_cast<std::int32_t>(i), 1, changes);
    }
    const std::size_t styles = std::min(before.styles.size(), after.styles.size());
    for (std::size_t i = 0; i < styles; ++i) {
        auto changes = SettingChanges(before.styles[i], after.styles[i]);
        // The name is taken from the later snapshot, so a style renamed in between is reported
        // under its new name.
        if (!changes.empty()) grouping.AddStyle(after.styleNames[i], std::move(changes));
    }
    return grouping.Take();
}

std::string_view SettingLabel(KeepSetting setting) {
    switch (setting) {
        case KeepSetting::kKeepWithNext:
            return "keep with next";
        case KeepSetting::kKeepTogether:
            return "keep lines together";
        case KeepSetting::kKeepAllLines:
            return "keep all lines";
        case KeepSetting::kKeepFirst:
            return "lines at start";
        case KeepSetting::kKeepLast:
            return "lines at end";
        case KeepSetting::kStart:
            return "start";
    }
    // Reached by a value outside the cases above. The switch has no default, so a compiler that
    // checks enum switches can point out a setting without a label.
    return "setting";
}

std::string SettingValueText(KeepSetting setting, const std::optional<std::int32_t>& value) {
    // An empty value has its own word and must be dealt with before the value is read below.
    if (!value) return "unset";
    switch (InfoOf(setting).kind) {
        case SettingKind::kBoolean:
            return *value ? "yes" : "no";
        case SettingKind::kStartPosition: {
            const std::string_view name = StartPositionName(*value);
            // A position without a name is shown as its number, so the text is not left blank.
            return name.empty() ? std::to_string(*value) : std::string(name);
        }
        case SettingKind::kLines:
            break;
    }
    return std::to_string(*value);
}

// Joins an index to the range before it when it follows directly: 0, 1, 2, 5 become a run of three
// from 0 and a run of one at 5. The indexes should be in rising order without repeats, as others
// are not joined.
std::string ParagraphRanges(const std::vector<std::int32_t>& indexes) {
    std::vector<ParagraphRange> ranges;
    for (const std::int32_t index : indexes) {
        if (!ranges.empty() && ranges.back().first + ranges.back().count == index) {
            ++ranges.back().count;
        } else {
            ranges.push_back({index, 1});
        }
    }
    return ParagraphRanges(ranges);
}

std::string ParagraphRanges(const std::vector<ParagraphRange>& ranges, std::size_t mostRanges) {
    std::string text = "\u00B6";
    // Room for ranges of seven-digit numbers, so that the text of a long story's many ranges
    // grows without being copied again and again.
    constexpr std::size_t kRangeBytes = 2 + 7 + 3 + 7;
    text.reserve(text.size() +
                 kRangeBytes * (mostRanges > 0 ? std::min(ranges.size(), mostRanges + 1) : ranges.size()));
    // A report of a long story may name many ranges: the numbers are written in place.
    char number[16];
    auto append = [&](std::int64_t value) {
        // to_chars writes no terminating zero; its ptr marks the end of the digits and serves as
        // the end of the text to append.
        text.append(number, std::to_chars(number, number + sizeof number, value).ptr);
    };
    auto appendRange = [&](const ParagraphRange& range) {
        // Indexes count from 0 and the text from 1: a range from index 4 with 3 paragraphs reads 5
        // to 7, that is 4 + 1 and 4 + 3.
        append(range.first + 1);
        if (range.count > 1) {
            text += "\u2013";
            append(range.first + range.count);
        }
    };
    // A limit of 0 means none. With a limit of 3 and the single paragraphs 1, 3, 5, 7 and 9, the
    // loop writes 1 and 3, then come the ellipsis, the last range 9 and "(5 paragraphs)", a total
    // that includes the ranges left out.
    if (mostRanges > 0 && ranges.size() > mostRanges) {
        std::int64_t paragraphs = 0;
        for (const ParagraphRange& range : ranges) paragraphs += range.count;
        for (std::size_t i = 0; i + 1 < mostRanges; ++i) {
            appendRange(ranges[i]);
            text += ", ";
        }
        text += "\u2026, ";
        appendRange(ranges.back());
        text += " (";
        append(paragraphs);
        return text + " paragraphs)";
    }
    for (const ParagraphRange& range : ranges) {
        if (&range != &ranges.front()) text += ", ";
        appendRange(range);
    }
    return text;
}

// A line reads like "¶1–3: lines at start unset → 2", with further settings of the same group
// after commas.
std::vector<std::string> ChangeLines(const ChangeReport& report, std::size_t mostRanges) {
    std::vector<std::string> lines;
    for (const ChangeGroup& group : report.groups) {
        std::string line =
            group.style.empty() ? ParagraphRanges(group.paragraphs.Ranges(), mostRanges) : "style " + group.style;
        line += ": ";
        for (std::size_t i = 0; i < group.changes.size(); ++i) {
            const SettingChange& change = group.changes[i];
            if (i > 0) line += ", ";
            line += std::string(SettingLabel(change.setting)) + " " + SettingValueText(change.setting, change.before) +
                    " \u2192 " + SettingValueText(change.setting, change.after);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace vellix
