// How OpenDocument's paragraph properties say the keep settings, both ways. The settings fall
// into three groups, each said by attributes of its own: keep with next (fo:keep-with-next),
// keeping lines together (fo:keep-together, fo:orphans, fo:widows) and where a paragraph
// starts (fo:break-before, style:master-page-name). A style that declares an attribute of a
// group sets every setting of it, as the attributes in effect say them. What the standard
// attributes cannot say (keep with 3 lines, start in the next frame, which settings of a group
// a style sets itself, the lines remembered while keeping is off) Vellix adds in attributes
// of its own namespace, which count only while they agree with the standard ones: another
// program that changes the standard attributes and keeps Vellix's is read by the standard.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "odt/XmlPart.h"
#include "stories/KeepSettings.h"

namespace vellix::odt {

enum class KeepAttr : std::uint8_t {
    kKeepWithNext,  // fo:keep-with-next
    kKeepTogether,  // fo:keep-together
    kOrphans,       // fo:orphans
    kWidows,        // fo:widows
    kBreakBefore,   // fo:break-before
    kMasterPage,    // style:master-page-name, of the style element itself
    kOwnWithNext,   // Vellix's own: the story setting of the same name
    kOwnTogether,
    kOwnAllLines,
    kOwnFirst,
    kOwnLast,
    kOwnStart,
};
inline constexpr std::size_t kKeepAttrCount = 12;

struct KeepAttrInfo {
    Ns ns;
    std::string_view local;
    bool onStyleElement;  // else on its style:paragraph-properties
};
const KeepAttrInfo& InfoOf(KeepAttr attr);

// Attributes as one style element declares them: absent, or the text of the value.
using KeepAttrs = std::array<std::optional<std::string>, kKeepAttrCount>;

enum class KeepGroup : std::uint8_t { kWithNext, kLines, kStart };
inline constexpr std::array<KeepGroup, 3> kKeepGroups = {KeepGroup::kWithNext, KeepGroup::kLines, KeepGroup::kStart};
const std::vector<KeepSetting>& SettingsOf(KeepGroup group);
// Every attribute of the group, the standard ones first.
const std::vector<KeepAttr>& AttrsOf(KeepGroup group);
bool DeclaresStandard(KeepGroup group, const KeepAttrs& declared);

// The usage of a master page's page layout (style:page-usage).
enum class PageUsage : std::uint8_t { kAll, kLeft, kRight };

// What Vellix reads otherwise than it stands, one note a kind.
enum class Unexpressed : std::uint8_t { kOverFifty, kUnreadable, kPageStyle };
inline constexpr std::size_t kUnexpressedCount = 3;

// What a style element stands in: the attributes in effect above it (each the nearest
// declaration along its chain of styles) and the story's settings in effect there.
struct KeepContext {
    KeepAttrs inherited;
    KeepValues storyInherited;      // every setting set
    bool canHoldMasterPage = true;  // false for the default style
    // A master page's usage; none for a master page the document lacks.
    std::function<std::optional<PageUsage>(std::string_view)> usageOf;
    // The master page that starts a right (odd) or a left (even) page, asked for only when
    // one is written.
    std::function<std::string(PageUsage)> masterFor;
};

struct GroupReading {
    KeepValues own;  // the settings of the group that the element sets itself
    std::vector<Unexpressed> unexpressed;
};
GroupReading ReadGroup(KeepGroup group, const KeepAttrs& declared, const KeepContext& context);

// The attributes of the group that an element declares so that it sets `own` (the group's
// settings it sets itself; `inEffect`, every setting as it takes effect there): every
// attribute of the group, absent ones to be removed.
KeepAttrs WriteGroup(KeepGroup group, const KeepValues& own, const KeepValues& inEffect, const KeepContext& context);

}  // namespace vellix::odt
