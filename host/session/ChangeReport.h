// What an edit changed in a story: the keep settings of its paragraphs and styles taken
// before and after, compared, and told in lines a person reads, such as
// "¶2–4: keep with next 0 → 2". The console and the browser front end show the same lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stories/KeepSettings.h"
#include "text/Story.h"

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
    std::vector<std::int32_t> paragraphs;  // indexes, ascending; empty for a style
    std::string style;                     // the style's name, for a style
    std::vector<SettingChange> changes;    // in the order of the keep setting table
};

struct ChangeReport {
    std::vector<ChangeGroup> groups;  // paragraphs first, by their first paragraph, then styles
    bool Empty() const { return groups.empty(); }
};

ChangeReport CompareKeepSnapshots(const KeepSnapshot& before, const KeepSnapshot& after);

// One line a group: "¶2–4, 7: keep with next 0 → 2, keep lines together no → yes" or
// "style Heading: start next-page → unset".
std::vector<std::string> ChangeLines(const ChangeReport& report);

// "keep with next", "keep lines together", ...: a setting as the change lines name it.
std::string_view SettingLabel(KeepSetting setting);
// "2", "yes", "next-page", or "unset" for no value.
std::string SettingValueText(KeepSetting setting, const std::optional<std::int32_t>& value);
// "¶2–4, 7" for the indexes 1, 2, 3 and 6.
std::string ParagraphRanges(const std::vector<std::int32_t>& indexes);

}  // namespace vellix
