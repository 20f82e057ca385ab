/*
 * Translates keep settings to and from OpenDocument attributes, one group of settings at a time.
 * The standard attributes cannot express each value, so Vellix's own attributes may stand beside
 * them with the exact values and a record of which settings the element itself sets. Both
 * directions depend on the same round trip: settings are written as standard attributes, laid over
 * the inherited ones and read again. Writing uses it to see whether own attributes are needed,
 * reading to see whether those found still agree with the standard ones.
 */
#include "odt/KeepMapping.h"

#include <algorithm>
#include <charconv>

namespace vellix::odt {
namespace {

// Indexed by the numeric value of KeepAttr, so the rows must stay in the order of its enumerators.
constexpr std::array<KeepAttrInfo, kKeepAttrCount> kAttrs = {{
    {Ns::kFo, "keep-with-next", false},
    {Ns::kFo, "keep-together", false},
    {Ns::kFo, "orphans", false},
    {Ns::kFo, "widows", false},
    {Ns::kFo, "break-before", false},
    {Ns::kStyle, "master-page-name", true},
    {Ns::kKeep, "keep-with-next", false},
    {Ns::kKeep, "keep-together", false},
    {Ns::kKeep, "keep-all-lines", false},
    {Ns::kKeep, "keep-first", false},
    {Ns::kKeep, "keep-last", false},
    {Ns::kKeep, "start", false},
}};

constexpr std::size_t At(KeepAttr attr) { return static_cast<std::size_t>(attr); }
constexpr std::size_t At(KeepSetting setting) { return static_cast<std::size_t>(setting); }

constexpr std::int32_t kAnywhere = 0, kNextColumn = 1, kNextPage = 2, kNextFrame = 3, kNextOddPage = 4,
                       kNextEvenPage = 5;
// The cap that Lines puts on fo:orphans and fo:widows.
constexpr std::int32_t kMostLines = 50;

// Vellix's own attribute of each setting.
KeepAttr OwnAttrOf(KeepSetting setting) {
    switch (setting) {
        case KeepSetting::kKeepWithNext:
            return KeepAttr::kOwnWithNext;
        case KeepSetting::kKeepTogether:
            return KeepAttr::kOwnTogether;
        case KeepSetting::kKeepAllLines:
            return KeepAttr::kOwnAllLines;
        case KeepSetting::kKeepFirst:
            return KeepAttr::kOwnFirst;
        case KeepSetting::kKeepLast:
            return KeepAttr::kOwnLast;
        case KeepSetting::kStart:
            return KeepAttr::kOwnStart;
    }
    return KeepAttr::kOwnStart;
}

// Accepts a text only if the number uses up all of it. Thus "12" gives 12, while an empty text, "2
// lines", "+2", "-1" and a number too large for 32 bits give nothing.
std::optional<std::int32_t> WholeNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// A setting's value as Vellix's own attribute holds it, and back.
std::string OwnText(KeepSetting setting, std::int32_t value) {
    switch (InfoOf(setting).kind) {
        case SettingKind::kBoolean:
            return value != 0 ? "true" : "false";
        case SettingKind::kStartPosition:
            return std::string(StartPositionName(value));
        case SettingKind::kLines:
            break;
    }
    return std::to_string(value);
}

// Gives nothing for a text that is not a value of the setting, including a number outside the
// setting's own minimum and maximum. The caller then treats the setting as not set.
std::optional<std::int32_t> OwnValue(KeepSetting setting, std::string_view text) {
    const KeepSettingInfo& info = InfoOf(setting);
    switch (info.kind) {
        case SettingKind::kBoolean:
            if (text == "true") return 1;
            if (text == "false") return 0;
            return std::nullopt;
        case SettingKind::kStartPosition:
            return StartPositionFromName(text);
        case SettingKind::kLines:
            break;
    }
    const auto number = WholeNumber(text);
    if (!number || *number < info.minimum || *number > info.maximum) return std::nullopt;
    return number;
}

// Reads single attributes and collects notes on what could not be taken over as it stands. It
// keeps a reference to the attributes, and Word returns views into them, so they must outlive
// both. An absent attribute leaves no note.
class Reading {
public:
    explicit Reading(const KeepAttrs& inEffect) : fInEffect(inEffect) {}

    // The attribute's text, if it is one of `allowed`; unreadable otherwise.
    std::optional<std::string_view> Word(KeepAttr attr, std::initializer_list<std::string_view> allowed) {
        const auto& text = fInEffect[At(attr)];
        if (!text) return std::nullopt;
        if (std::find(allowed.begin(), allowed.end(), *text) != allowed.end()) return *text;
        Note(Unexpressed::kUnreadable);
        return std::nullopt;
    }

    // Lines of fo:orphans or fo:widows: 0 when absent; more than Vellix keeps are shown as
    // the most it keeps.
    std::int32_t Lines(KeepAttr attr) {
        const auto& text = fInEffect[At(attr)];
        if (!text) return 0;
        const auto number = WholeNumber(*text);
        if (!number) {
            Note(Unexpressed::kUnreadable);
            return 0;
        }
        if (*number > kMostLines) {
            Note(Unexpressed::kOverFifty);
            return kMostLines;
        }
        return *number;
    }

    // Records a kind once, however many attributes cause it: orphans and widows both above 50 give
    // one kOverFifty.
    void Note(Unexpressed kind) {
        if (std::find(fNotes.begin(), fNotes.end(), kind) == fNotes.end()) fNotes.push_back(kind);
    }
    // Moves the list out, so call it once, after the reading is done.
    std::vector<Unexpressed> TakeNotes() { return std::move(fNotes); }

private:
    const KeepAttrs& fInEffect;
    std::vector<Unexpressed> fNotes;
};

// The group's settings as the standard attributes in effect say them.
KeepValues ReadStandard(KeepGroup group, const KeepAttrs& inEffect, const KeepContext& context, Reading& reading) {
    KeepValues values;
    switch (group) {
        case KeepGroup::kWithNext: {
            // Absent and unreadable texts both come back empty, which compares unequal to "always"
            // and so reads as 0.
            const auto keep = reading.Word(KeepAttr::kKeepWithNext, {"always", "auto"});
            values[At(KeepSetting::kKeepWithNext)] = keep == "always" ? 1 : 0;
            break;
        }
        case KeepGroup::kLines: {
            const bool all = reading.Word(KeepAttr::kKeepTogether, {"always", "auto"}) == "always";
            const std::int32_t orphans = reading.Lines(KeepAttr::kOrphans);
            const std::int32_t widows = reading.Lines(KeepAttr::kWidows);
            // One line kept at either end is no keeping, so 0 and 1 are alike off there.
            const bool together = all || orphans > 0 || widows > 0;
            const bool atEnds = together && !all;
            values[At(KeepSetting::kKeepTogether)] = together ? 1 : 0;
            values[At(KeepSetting::kKeepAllLines)] = atEnds ? 0 : 1;
            values[At(KeepSetting::kKeepFirst)] = orphans > 0 ? orphans : (atEnds ? 1 : 2);
            values[At(KeepSetting::kKeepLast)] = widows > 0 ? widows : (atEnds ? 1 : 2);
            break;
        }
        case KeepGroup::kStart: {
            // A named master page decides the start by itself and fo:break-before is not looked
            // at. An empty name counts as no master page, which is how an element switches off an
            // inherited one.
            const auto& master = inEffect[At(KeepAttr::kMasterPage)];
            if (master && !master->empty()) {
                const auto usage = context.usageOf(*master);
                if (!usage) {
                    reading.Note(Unexpressed::kUnreadable);
                } else if (*usage == PageUsage::kAll) {
                    reading.Note(Unexpressed::kPageStyle);
                }
                // An unknown master page or one for all pages still starts a page, so both fall
                // through to kNextPage, with the note made above.
                values[At(KeepSetting::kStart)] = usage == PageUsage::kRight  ? kNextOddPage
                                                  : usage == PageUsage::kLeft ? kNextEvenPage
                                                                              : kNextPage;
                break;
            }
            const auto breakBefore = reading.Word(KeepAttr::kBreakBefore, {"auto", "column", "page"});
            values[At(KeepSetting::kStart)] = breakBefore == "page"     ? kNextPage
                                              : breakBefore == "column" ? kNextColumn
                                                                        : kAnywhere;
            break;
        }
    }
    return values;
}

// Dereferences the settings without a check, so `values` must hold every setting of the group,
// whether set by the element or inherited. What the standard cannot say is rounded: a
// keep-with-next of 3 would become "always" and read back as 1.
KeepAttrs WriteStandard(KeepGroup group, const KeepValues& values, const KeepContext& context) {
    KeepAttrs attrs;
    auto value = [&](KeepSetting setting) { return *values[At(setting)]; };
    switch (group) {
        case KeepGroup::kWithNext:
            attrs[At(KeepAttr::kKeepWithNext)] = value(KeepSetting::kKeepWithNext) > 0 ? "always" : "auto";
            break;
        case KeepGroup::kLines: {
            const bool together = value(KeepSetting::kKeepTogether) != 0;
            const bool all = together && value(KeepSetting::kKeepAllLines) != 0;
            attrs[At(KeepAttr::kKeepTogether)] = all ? "always" : "auto";
            // Zeros are written out rather than left off, because an absent attribute would let
            // inherited line counts show through.
            attrs[At(KeepAttr::kOrphans)] = together ? std::to_string(value(KeepSetting::kKeepFirst)) : "0";
            attrs[At(KeepAttr::kWidows)] = together ? std::to_string(value(KeepSetting::kKeepLast)) : "0";
            break;
        }
        case KeepGroup::kStart: {
            const std::int32_t start = value(KeepSetting::kStart);
            const auto& aboveMaster = context.inherited[At(KeepAttr::kMasterPage)];
            // Odd and even pages can be told apart only through a master page. Where the element
            // cannot hold one, they are written below as a plain "page" break and read back as
            // kNextPage.
            const bool pageStyle = (start == kNextOddPage || start == kNextEvenPage) && context.canHoldMasterPage;
            if (pageStyle) {
                attrs[At(KeepAttr::kMasterPage)] =
                    context.masterFor(start == kNextOddPage ? PageUsage::kRight : PageUsage::kLeft);
                break;
            }
            // A master page in effect above would still start a page.
            if (aboveMaster && !aboveMaster->empty()) attrs[At(KeepAttr::kMasterPage)] = "";
            // The next frame has no counterpart here: it is written as "auto", which reads back as
            // kAnywhere.
            attrs[At(KeepAttr::kBreakBefore)] = start == kNextColumn                        ? "column"
                                                : start == kAnywhere || start == kNextFrame ? "auto"
                                                                                            : "page";
            break;
        }
    }
    return attrs;
}

// The attributes in effect at an element that declares `declared` over `inherited`.
KeepAttrs InEffect(const KeepAttrs& declared, const KeepAttrs& inherited) {
    // A declared attribute wins even when its text is empty, which lets an empty master page name
    // hide an inherited one.
    KeepAttrs inEffect = inherited;
    for (std::size_t at = 0; at < kKeepAttrCount; ++at) {
        if (declared[at]) inEffect[at] = declared[at];
    }
    return inEffect;
}

// Compares optionals, so a setting unset on one side differs from 0 on the other.
bool SameIn(KeepGroup group, const KeepValues& a, const KeepValues& b) {
    for (const KeepSetting setting : SettingsOf(group)) {
        if (a[At(setting)] != b[At(setting)]) return false;
    }
    return true;
}

// The group's settings in effect where an element sets `own` over the story's inherited ones.
KeepValues StoryInEffect(KeepGroup group, const KeepValues& own, const KeepValues& inherited) {
    KeepValues values;
    for (const KeepSetting setting : SettingsOf(group)) {
        values[At(setting)] = own[At(setting)] ? own[At(setting)] : inherited[At(setting)];
    }
    return values;
}

// What the standard attributes say the settings are once written for `values`.
KeepValues Nearest(KeepGroup group, const KeepValues& values, const KeepContext& context) {
    // Laid over the inherited attributes because those that WriteStandard leaves out stay in
    // effect from above. It needs a name of its own, since Reading refers to it; the notes made on
    // this pass are dropped.
    const KeepAttrs written = InEffect(WriteStandard(group, values, context), context.inherited);
    Reading quiet(written);
    return ReadStandard(group, written, context, quiet);
}

}  // namespace

const KeepAttrInfo& InfoOf(KeepAttr attr) { return kAttrs[At(attr)]; }

const std::vector<KeepSetting>& SettingsOf(KeepGroup group) {
    // The lists are static so that the references returned stay valid.
    static const std::vector<KeepSetting> withNext = {KeepSetting::kKeepWithNext};
    static const std::vector<KeepSetting> lines = {KeepSetting::kKeepTogether, KeepSetting::kKeepAllLines,
                                                   KeepSetting::kKeepFirst, KeepSetting::kKeepLast};
    static const std::vector<KeepSetting> start = {KeepSetting::kStart};
    return group == KeepGroup::kWithNext ? withNext : group == KeepGroup::kLines ? lines : start;
}

const std::vector<KeepAttr>& AttrsOf(KeepGroup group) {
    static const std::vector<KeepAttr> withNext = {KeepAttr::kKeepWithNext, KeepAttr::kOwnWithNext};
    static const std::vector<KeepAttr> lines = {KeepAttr::kKeepTogether, KeepAttr::kOrphans,     KeepAttr::kWidows,
                                                KeepAttr::kOwnTogether,  KeepAttr::kOwnAllLines, KeepAttr::kOwnFirst,
                                                KeepAttr::kOwnLast};
    static const std::vector<KeepAttr> start = {KeepAttr::kBreakBefore, KeepAttr::kMasterPage, KeepAttr::kOwnStart};
    return group == KeepGroup::kWithNext ? withNext : group == KeepGroup::kLines ? lines : start;
}

// Skips Vellix's own attributes, which AttrsOf lists along with the standard ones.
bool DeclaresStandard(KeepGroup group, const KeepAttrs& declared) {
    for (const KeepAttr attr : AttrsOf(group)) {
        if (InfoOf(attr).ns != Ns::kKeep && declared[At(attr)]) return true;
    }
    return false;
}

// The standard attributes have the last word. Say no master page is in effect and the own start
// attribute names the next frame: written, that gives break-before "auto", so beside "auto" the
// own value is kept. Beside "page" the two disagree, and the start becomes kNextPage.
GroupReading ReadGroup(KeepGroup group, const KeepAttrs& declared, const KeepContext& context) {
    const KeepAttrs inEffect = InEffect(declared, context.inherited);
    Reading reading(inEffect);
    const KeepValues standard = ReadStandard(group, inEffect, context, reading);
    GroupReading result;
    // Taken before the choice below, so the notes are returned even when the own attributes win.
    result.unexpressed = reading.TakeNotes();
    // Vellix's own attributes name the settings the element sets and their values, where they
    // come to what the standard attributes say.
    KeepValues own;
    bool hasOwn = false;
    for (const KeepSetting setting : SettingsOf(group)) {
        // Looked up in `declared`, not in what is in effect: an own attribute from above says
        // nothing about what this element sets.
        const auto& text = declared[At(OwnAttrOf(setting))];
        if (!text) continue;
        // An unreadable text leaves the setting unset; if no other is readable, the group is read
        // as if it had no own attributes.
        own[At(setting)] = OwnValue(setting, *text);
        hasOwn = hasOwn || own[At(setting)].has_value();
    }
    // Settings the element leaves open are filled in from the story's inherited ones, which gives
    // WriteStandard the complete group it needs.
    if (hasOwn && SameIn(group, Nearest(group, StoryInEffect(group, own, context.storyInherited), context), standard)) {
        result.own = own;
        return result;
    }
    // One standard attribute is enough to set the whole group: fo:widows alone sets all four line
    // settings. With none declared, `own` stays empty and the element inherits.
    if (DeclaresStandard(group, declared)) {
        for (const KeepSetting setting : SettingsOf(group)) result.own[At(setting)] = standard[At(setting)];
    }
    return result;
}

// `own` tells which settings the element sets, and `inEffect` must hold a value for each setting
// of the group, as the standard attributes are worked out from all of them together.
KeepAttrs WriteGroup(KeepGroup group, const KeepValues& own, const KeepValues& inEffect, const KeepContext& context) {
    bool setsAny = false;
    bool setsAll = true;
    for (const KeepSetting setting : SettingsOf(group)) {
        setsAny = setsAny || own[At(setting)].has_value();
        setsAll = setsAll && own[At(setting)].has_value();
    }
    // Nothing is written for an element that sets nothing, so it goes on inheriting.
    if (!setsAny) return {};
    KeepAttrs attrs = WriteStandard(group, inEffect, context);
    // Standard attributes alone read back as setting the whole group. They suffice only if the
    // element does set all of it and each value survives the round trip.
    if (setsAll && SameIn(group, Nearest(group, inEffect, context), inEffect)) return attrs;
    // Only the settings the element makes itself get an own attribute. If it sets just keep-first
    // to 3, that one is added, and ReadGroup can leave the other three line settings inherited.
    for (const KeepSetting setting : SettingsOf(group)) {
        if (own[At(setting)]) attrs[At(OwnAttrOf(setting))] = OwnText(setting, *own[At(setting)]);
    }
    return attrs;
}

}  // namespace vellix::odt
