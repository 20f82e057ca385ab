/*
 * Ties each keep setting to its key, attribute class and accepted range in one table, which the
 * other functions loop over. Two orders meet here: KeepValues is indexed by the KeepSetting enum,
 * a story's columns by the attribute's place in KeepAttributes(). ColumnOf translates between
 * them, and OwnValues and SetOwnValues use it to move a whole row either way. The start position
 * functions search a small table of their own.
 */
#include "stories/KeepSettings.h"

#include <algorithm>

#include "text/KeepAttributes.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {
namespace {
struct StartPosition {
    std::int32_t value;
    std::string_view name;
    std::string_view text;
};
// By stored attribute value: the drop-down lists "In Next Frame" before "On Next Page".
constexpr std::array<StartPosition, 6> kStartPositions = {{{0, "anywhere", "Anywhere"},
                                                           {1, "next-column", "In Next Column"},
                                                           {2, "next-page", "On Next Page"},
                                                           {3, "next-frame", "In Next Frame"},
                                                           {4, "next-odd-page", "On Next Odd Page"},
                                                           {5, "next-even-page", "On Next Even Page"}}};
}  // namespace

// Rows must stand in the order of the KeepSetting enum, because InfoOf takes the enum value as the
// index without checking: kKeepFirst is 3 and so must be the fourth row.
const std::array<KeepSettingInfo, kKeepSettingCount>& KeepSettingTable() {
    static const std::array<KeepSettingInfo, kKeepSettingCount> table = {{
        {KeepSetting::kKeepWithNext, "keepWithNext", kKeepWithNextNLinesAttributeBoss, SettingKind::kLines, 0, 5},
        {KeepSetting::kKeepTogether, "keepTogether", kKeepTogetherAttributeBoss, SettingKind::kBoolean, 0, 1},
        {KeepSetting::kKeepAllLines, "keepAllLines", kKeepAllLinesAttributeBoss, SettingKind::kBoolean, 0, 1},
        {KeepSetting::kKeepFirst, "keepFirst", kKeepFirstNLinesAttributeBoss, SettingKind::kLines, 1, 50},
        {KeepSetting::kKeepLast, "keepLast", kKeepLastNLinesAttributeBoss, SettingKind::kLines, 1, 50},
        {KeepSetting::kStart, "start", kBreakBeforeAttributeBoss, SettingKind::kStartPosition, 0, 5},
    }};
    return table;
}

const KeepSettingInfo& InfoOf(KeepSetting setting) { return KeepSettingTable()[static_cast<std::size_t>(setting)]; }

KeepValues ParagraphDefaults() {
    KeepValues values;
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        // The result is used without a null check, so every attribute class in the table must be
        // one that FindKeepAttribute knows.
        values[static_cast<std::size_t>(info.setting)] = FindKeepAttribute(info.attributeClass)->defaultValue;
    }
    return values;
}

std::size_t ColumnOf(KeepSetting setting) {
    static const std::array<std::size_t, kKeepSettingCount> columns = [] {
        std::array<std::size_t, kKeepSettingCount> places{};
        for (const KeepSettingInfo& info : KeepSettingTable()) {
            // The subtraction gives an index only because the attribute found is an element of
            // KeepAttributes() itself; a pointer to a copy would break it. The places are worked
            // out once, on the first call, so the order of the attributes must not change
            // afterwards.
            places[static_cast<std::size_t>(info.setting)] =
                static_cast<std::size_t>(FindKeepAttribute(info.attributeClass) - KeepAttributes().data());
        }
        return places;
    }();
    return columns[static_cast<std::size_t>(setting)];
}

KeepValues OwnValues(const KeepColumns& columns, KeepColumns::Row row) {
    KeepValues values;
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        values[static_cast<std::size_t>(info.setting)] = columns.Get(ColumnOf(info.setting), row);
    }
    return values;
}

void SetOwnValues(KeepColumns& columns, KeepColumns::Row row, const KeepValues& values) {
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        // Tests whether a value is present, not whether it is nonzero, so a 0 is stored like any
        // other number. The cast keeps 16 bits; the table's ranges, up to 50, fit easily, and
        // other callers' values must too.
        if (const auto& value = values[static_cast<std::size_t>(info.setting)]) {
            columns.Set(ColumnOf(info.setting), row, static_cast<std::int16_t>(*value));
        }
    }
}

// An unlisted value gives an empty name, not an error.
std::string_view StartPositionName(std::int32_t value) {
    for (const StartPosition& position : kStartPositions) {
        if (position.value == value) return position.name;
    }
    return {};
}

// The match is exact, including case. The optional keeps an unknown name apart from "anywhere",
// whose value is 0.
std::optional<std::int32_t> StartPositionFromName(std::string_view name) {
    for (const StartPosition& position : kStartPositions) {
        if (position.name == name) return position.value;
    }
    return std::nullopt;
}

std::string_view StartPositionText(std::int32_t value) {
    for (const StartPosition& position : kStartPositions) {
        if (position.value == value) return position.text;
    }
    return {};
}

}  // namespace vellix
