// The six keep settings of a paragraph or style, as stories store and show them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/KeepColumns.h"
#include "vx/Types.h"

namespace vellix {

enum class KeepSetting { kKeepWithNext, kKeepTogether, kKeepAllLines, kKeepFirst, kKeepLast, kStart };
inline constexpr std::size_t kKeepSettingCount = 6;

enum class SettingKind { kLines, kBoolean, kStartPosition };

struct KeepSettingInfo {
    KeepSetting setting;
    std::string_view key;  // in story files and JSON output
    ClassID attributeClass;
    SettingKind kind;
    // What a story file and the panel accept; the attribute itself may carry more.
    std::int32_t minimum;
    std::int32_t maximum;
};

const std::array<KeepSettingInfo, kKeepSettingCount>& KeepSettingTable();
const KeepSettingInfo& InfoOf(KeepSetting setting);

// A value for each setting; a style may leave settings unset.
using KeepValues = std::array<std::optional<std::int32_t>, kKeepSettingCount>;
// What a new paragraph carries: each attribute's default.
KeepValues ParagraphDefaults();

// The setting's column in a story's KeepColumns: its attribute's place in KeepAttributes().
std::size_t ColumnOf(KeepSetting setting);
// What a row of a story's columns sets itself.
KeepValues OwnValues(const KeepColumns& columns, KeepColumns::Row row);
// Sets the settings that `values` holds in the row, and leaves the others as they are.
void SetOwnValues(KeepColumns& columns, KeepColumns::Row row, const KeepValues& values);

// Start positions by their stored attribute value: "anywhere", "next-column",
// "next-page", "next-frame", "next-odd-page", "next-even-page".
std::string_view StartPositionName(std::int32_t value);
std::optional<std::int32_t> StartPositionFromName(std::string_view name);
// The texts the drop-down shows for them, in English.
std::string_view StartPositionText(std::int32_t value);

}  // namespace vellix
