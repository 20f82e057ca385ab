// What an edit changed in a story, told in lines a person reads, such as
// "¶2–4: keep with next 0 → 2". The console and the browser front end show the same lines.
// A report is made from the story's journal, at the cost of what the edits wrote; a
// comparison of two snapshots of the whole story tells the same, for checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "session/ParagraphList.h"
#include "stories/KeepSettings.h"
#include "text/Document.h"
#include "text/Story.h"
#include "text/StoryJournal.h"

namespace vellix {

// The keep settings of every paragraph and style of a story at one moment.
struct KeepSnapshot {
    std::vector<KeepValues> paragraphs;
    std::vector<KeepValues> styles;
    std::vector<std::string> styleNames;
    // For each paragraph, the settings it sets itself rather than leaving to its style, as
    // the story's columns mark them.
    std::vector<std::uint8_t> ownSettings;
    bool locked = false;

    bool operator==(const KeepSnapshot&) const = default;
};

KeepSnapshot TakeKeepSnapshot(Story& story);

struct SettingChange {
    KeepSetting setting;
    std::optional<std::int32_t> before;  // unset when absent (a style's setting)
    std::optional<std::int32_t> after;

    bool operator==(const SettingChange&) const = default;
};

// Paragraphs, or one style, whose settings changed in the same way.
struct ChangeGroup {
    ParagraphList paragraphs;            // indexes, ascending; empty for a style
    std::string style;                   // the style's name, for a style
    std::vector<SettingChange> changes;  // in the order of the keep setting table
};

struct ChangeReport {
    std::vector<ChangeGroup> groups;  // paragraphs first, by their first paragraph, then styles
    bool Empty() const { return groups.empty(); }
};

// The changes of every setting that differs between the two, in the order of the keep
// setting table.
std::vector<SettingChange> SettingChanges(const KeepValues& before, const KeepValues& after);

// Builds a report from paragraphs, in ascending order, and then styles.
class ChangeGrouping {
public:
    // Paragraphs `first` to `first + count - 1` changed as `changes` says.
    void AddParagraphs(std::int32_t first, std::int32_t count, const std::vector<SettingChange>& changes);
    // The same in two steps, for a caller that keeps the groups of the changes it meets: the
    // group of paragraphs that changed as `changes` says, and paragraphs added to it.
    std::size_t GroupOf(const std::vector<SettingChange>& changes);
    void AddTo(std::size_t group, std::int32_t first, std::int32_t count);
    void AddStyle(std::string name, std::vector<SettingChange> changes);
    ChangeReport Take() { return std::move(fReport); }

private:
    ChangeReport fReport;
    std::size_t fLast = 0;  // the group that paragraphs were last added to
};

ChangeReport CompareKeepSnapshots(const KeepSnapshot& before, const KeepSnapshot& after);

// What the journal's entries changed in the settings in effect of the story's paragraphs
// and the settings of its styles, from before the first entry until now: the paragraphs
// the entries wrote, and where an entry wrote a style, those that follow it or a style
// based on it and leave the setting to their style.
ChangeReport ReportEdits(Story& story, StoryJournal::Entries entries);

// One line a group: "¶2–4, 7: keep with next 0 → 2, keep lines together no → yes" or
// "style Heading: start next-page → unset". A group of paragraphs in more than `mostRanges`
// runs names its first runs and its last, and how many paragraphs it holds:
// "¶1, 3, 5, …, 999 (500 paragraphs)".
std::vector<std::string> ChangeLines(const ChangeReport& report,
                                     std::size_t mostRanges = std::numeric_limits<std::size_t>::max());

// "keep with next", "keep lines together", ...: a setting as the change lines name it.
std::string_view SettingLabel(KeepSetting setting);
// "2", "yes", "next-page", or "unset" for no value.
std::string SettingValueText(KeepSetting setting, const std::optional<std::int32_t>& value);
// "¶2–4, 7" for the indexes 1, 2, 3 and 6, or for the ranges of them, in ascending order.
std::string ParagraphRanges(const std::vector<std::int32_t>& indexes);
std::string ParagraphRanges(const std::vector<ParagraphRange>& ranges,
                            std::size_t mostRanges = std::numeric_limits<std::size_t>::max());

}  // namespace vellix
