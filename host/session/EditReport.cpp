// A change report from the story's journal. Each setting is taken on its own: the rows the
// entries wrote, each with what it held before the oldest entry that wrote it, and, where
// an entry wrote a style, every row that leaves the setting to a style whose value in
// effect changed. A row's value in effect before the edits is its own value then, or its
// style's value then; after them, the same now. Rows whose values differ make runs of like
// changes, and the runs of all six settings are swept together into the report's groups.
#include <algorithm>
#include <array>
#include <map>

#include "session/ChangeReport.h"
#include "session/StoryBinding.h"
#include "text/KeepAttributes.h"
#include "text/WrittenBefore.h"

namespace vellix {
namespace {

using Row = KeepColumns::Row;

// Rows `first` to `first + count - 1` changed one setting from `before` to `after`.
struct Run {
    Row first;
    Row count;
    std::int32_t before;
    std::int32_t after;
};

class SettingRuns {
public:
    void Add(Row row, std::int32_t before, std::int32_t after) {
        if (before == after) return;
        if (!fRuns.empty() && fRuns.back().first + fRuns.back().count == row && fRuns.back().before == before &&
            fRuns.back().after == after) {
            ++fRuns.back().count;
        } else {
            fRuns.push_back({row, 1, before, after});
        }
    }
    void AddRun(Row first, Row count, std::int32_t before, std::int32_t after) {
        if (before != after && count > 0) fRuns.push_back({first, count, before, after});
    }
    std::vector<Run>& Runs() { return fRuns; }

private:
    std::vector<Run> fRuns;  // ascending, apart
};

// One setting's runs of changed paragraphs.
class SettingReport {
public:
    SettingReport(const Story& story, std::size_t place, const KeepColumns& stylesBefore)
        : fBit(static_cast<std::uint8_t>(1u << place)),
          fValues(story.ParagraphColumns().Values(place)),
          fMasks(story.ParagraphColumns().SetMasks()),
          fStyles(story.ParagraphColumns().Styles()),
          fColumns(story.ParagraphColumns()),
          fPlace(place),
          fAfter(story.StyleValues(KeepAttributes()[place].attributeClass)),
          fBefore(story.StyleValues(KeepAttributes()[place].attributeClass, stylesBefore)) {}

    std::vector<Run> Runs(const std::map<Row, WrittenBefore::Run>& written) {
        std::vector<bool> styleChanged(fAfter.size());
        bool anyStyleChanged = false;
        for (std::size_t code = 0; code < fAfter.size(); ++code) {
            styleChanged[code] = fAfter[code] != fBefore[code];
            anyStyleChanged = anyStyleChanged || styleChanged[code];
        }
        Row at = 0;
        for (const auto& [first, rows] : written) {
            if (anyStyleChanged) LeftToStyles(at, first, styleChanged);
            Written(first, rows);
            at = first + rows.count;
        }
        if (anyStyleChanged) LeftToStyles(at, static_cast<Row>(fMasks.size()), styleChanged);
        return std::move(fRuns.Runs());
    }

private:
    // The value row `row` carries in effect now.
    std::int32_t Now(Row row) const { return (fMasks[row] & fBit) ? fValues[row] : fAfter[fStyles[row]]; }

    // Rows that no entry wrote: they changed only where they leave the setting to a style
    // whose value changed.
    void LeftToStyles(Row first, Row end, const std::vector<bool>& styleChanged) {
        for (Row row = first; row < end; ++row) {
            const KeepColumns::StyleCode style = fStyles[row];
            if (!(fMasks[row] & fBit) && styleChanged[style]) fRuns.Add(row, fBefore[style], fAfter[style]);
        }
    }

    // The one value rows carry in effect where they all hold `held` (a value, or unset) and
    // follow one style; nothing where they may differ.
    std::optional<std::int32_t> Alike(const std::optional<std::int16_t>& held, Row first, Row count,
                                      const std::vector<std::int16_t>& styleValues) const {
        if (held) return *held;
        const auto styles = fStyles.subspan(first, count);
        KeepColumns::StyleCode differs = 0;
        for (const KeepColumns::StyleCode style : styles) differs |= style ^ styles[0];
        if (differs != 0) return std::nullopt;
        return styleValues[styles[0]];
    }

    void Written(Row first, const WrittenBefore::Run& rows) {
        const JournalEntry& entry = *rows.entry;
        const Row end = first + rows.count;
        // Rows that all held one thing before and all hold one now, as an edit of like
        // paragraphs leaves them, are one run.
        if (entry.uniform) {
            if (const auto now = fColumns.CommonSetting(fPlace, first, rows.count)) {
                const auto before = Alike(entry.uniformValue, first, rows.count, fBefore);
                const auto after = before ? Alike(*now, first, rows.count, fAfter) : std::nullopt;
                if (after) {
                    fRuns.AddRun(first, rows.count, *before, *after);
                    return;
                }
            }
        }
        if (entry.uniform && entry.uniformValue) {
            for (Row row = first; row < end; ++row) fRuns.Add(row, *entry.uniformValue, Now(row));
        } else if (entry.uniform) {
            for (Row row = first; row < end; ++row) fRuns.Add(row, fBefore[fStyles[row]], Now(row));
        } else {
            const std::int16_t* values = entry.values.data() - entry.first;
            const std::uint8_t* masks = entry.masks.data() - entry.first;
            for (Row row = first; row < end; ++row) {
                fRuns.Add(row, (masks[row] & fBit) ? values[row] : fBefore[fStyles[row]], Now(row));
            }
        }
    }

    std::uint8_t fBit;
    std::span<const std::int16_t> fValues;
    std::span<const std::uint8_t> fMasks;
    std::span<const KeepColumns::StyleCode> fStyles;
    const KeepColumns& fColumns;
    std::size_t fPlace;
    std::vector<std::int16_t> fAfter;   // by style code, now
    std::vector<std::int16_t> fBefore;  // by style code, before the edits
    SettingRuns fRuns;
};

// The setting that the keep attribute at `place` stands for.
KeepSetting SettingOfPlace(std::size_t place) {
    const ClassID attributeClass = KeepAttributes()[place].attributeClass;
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        if (info.attributeClass == attributeClass) return info.setting;
    }
    return KeepSetting::kKeepWithNext;
}

// The runs of one setting, each into the group of its change: a setting takes few values,
// so each pair of values before and after is looked up once. A report may name hundreds of
// thousands of runs: the pairs of the values settings take in practice are found in a
// table, any other in a map.
void GroupRunsOf(KeepSetting setting, const std::vector<Run>& runs, ChangeGrouping& grouping) {
    constexpr std::int32_t kTabled = 64;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> tabled(static_cast<std::size_t>(kTabled * kTabled), kNone);
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> others;
    for (const Run& run : runs) {
        const bool inTable = run.before >= 0 && run.before < kTabled && run.after >= 0 && run.after < kTabled;
        std::size_t* group = nullptr;
        if (inTable) {
            group = &tabled[static_cast<std::size_t>(run.before * kTabled + run.after)];
        } else {
            group = &others.try_emplace({run.before, run.after}, kNone).first->second;
        }
        if (*group == kNone) *group = grouping.GroupOf({{setting, run.before, run.after}});
        grouping.AddTo(*group, static_cast<std::int32_t>(run.first), static_cast<std::int32_t>(run.count));
    }
}

// Sweeps the runs of the settings, by the table's order of settings, into groups of rows
// that changed alike.
void GroupRuns(std::array<std::vector<Run>, kKeepSettingCount>& bySetting, ChangeGrouping& grouping) {
    const auto withRuns =
        std::count_if(bySetting.begin(), bySetting.end(), [](const auto& runs) { return !runs.empty(); });
    if (withRuns == 1) {
        const auto only =
            std::find_if(bySetting.begin(), bySetting.end(), [](const auto& runs) { return !runs.empty(); });
        GroupRunsOf(static_cast<KeepSetting>(only - bySetting.begin()), *only, grouping);
        return;
    }
    std::array<std::size_t, kKeepSettingCount> next{};
    std::vector<SettingChange> changes;
    Row at = 0;
    while (true) {
        // The first row from `at` on where a run begins or ends.
        bool any = false;
        Row start = 0;
        for (std::size_t slot = 0; slot < kKeepSettingCount; ++slot) {
            if (next[slot] == bySetting[slot].size()) continue;
            const Run& run = bySetting[slot][next[slot]];
            const Row from = std::max(run.first, at);
            start = any ? std::min(start, from) : from;
            any = true;
        }
        if (!any) return;
        changes.clear();
        Row end = start;
        bool ends = false;
        for (std::size_t slot = 0; slot < kKeepSettingCount; ++slot) {
            if (next[slot] == bySetting[slot].size()) continue;
            const Run& run = bySetting[slot][next[slot]];
            const Row bound = run.first <= start ? run.first + run.count : run.first;
            end = ends ? std::min(end, bound) : bound;
            ends = true;
            if (run.first <= start) changes.push_back({static_cast<KeepSetting>(slot), run.before, run.after});
        }
        grouping.AddParagraphs(static_cast<std::int32_t>(start), static_cast<std::int32_t>(end - start), changes);
        at = end;
        for (std::size_t slot = 0; slot < kKeepSettingCount; ++slot) {
            if (next[slot] < bySetting[slot].size()) {
                const Run& run = bySetting[slot][next[slot]];
                if (run.first + run.count <= at) ++next[slot];
            }
        }
    }
}

}  // namespace

ChangeReport ReportEdits(Story& story, StoryJournal::Entries entries) {
    const WrittenBefore before = FindWrittenBefore(entries);
    const auto& stylesBefore = before.styles;
    KeepColumns oldStyles;
    if (!stylesBefore.empty()) {
        oldStyles = story.StyleColumns();
        for (const auto& [at, value] : stylesBefore) {
            if (value) {
                oldStyles.Set(at.second, at.first, *value);
            } else {
                oldStyles.Unset(at.second, at.first);
            }
        }
    }
    const KeepColumns& stylesThen = stylesBefore.empty() ? story.StyleColumns() : oldStyles;

    std::array<std::vector<Run>, kKeepSettingCount> bySetting;
    for (std::size_t place = 0; place < KeepColumns::kSettings; ++place) {
        const bool styleWritten = std::any_of(stylesBefore.begin(), stylesBefore.end(),
                                              [&](const auto& written) { return written.first.second == place; });
        if (before.paragraphs[place].empty() && !styleWritten) continue;
        bySetting[static_cast<std::size_t>(SettingOfPlace(place))] =
            SettingReport(story, place, stylesThen).Runs(before.paragraphs[place]);
    }
    ChangeGrouping grouping;
    GroupRuns(bySetting, grouping);

    for (auto at = stylesBefore.begin(); at != stylesBefore.end();) {
        const Row row = at->first.first;
        ParagraphStyle& style = *story.GetStyle(static_cast<std::int32_t>(row));
        const KeepValues after = ValuesOf(style);
        KeepValues held = after;
        for (; at != stylesBefore.end() && at->first.first == row; ++at) {
            const auto slot = static_cast<std::size_t>(SettingOfPlace(at->first.second));
            held[slot] = at->second ? std::optional<std::int32_t>(*at->second) : std::nullopt;
        }
        if (auto changes = SettingChanges(held, after); !changes.empty()) {
            grouping.AddStyle(style.GetName(), std::move(changes));
        }
    }
    return grouping.Take();
}

}  // namespace vellix
