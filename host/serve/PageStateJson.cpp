/*
 * Turns a window's selection, the settings it can take back, the locales, the cell words and the
 * changed rows into JSON strings. The selection and the row ranges are put together as text, the
 * rest through nlohmann::json. Ranges come in as a first row from 0 and a count, and leave through
 * RangesJson as inclusive pairs from 1, so the shift is made in one place.
 */
#include "serve/PageStateJson.h"

#include <nlohmann/json.hpp>

#include "session/PersonWords.h"
#include "stories/JsonText.h"
#include "stories/KeepSettings.h"
#include "strings/Locales.h"
#include "text/KeepAttributes.h"
#include "text/TouchedParagraphs.h"

namespace vellix {
namespace {

// The ranges as [[first, last], ...] from 1.
std::string RangesJson(const std::vector<ParagraphRange>& ranges) {
    std::string text = "[";
    for (const ParagraphRange& range : ranges) {
        if (text.size() > 1) text += ',';
        // The last row from 1 is first + count with no further shift: first 1 and count 3 give
        // [2,4].
        text += '[' + std::to_string(range.first + 1) + ',' + std::to_string(range.first + range.count) + ']';
    }
    return text + "]";
}

}  // namespace

std::string SelectionJson(Story& story, const PageSelection& selection) {
    std::string text = "{\"kind\":";
    switch (selection.kind) {
        case ITextSelection::Kind::kParagraphs: {
            std::int64_t count = 0;
            for (const ParagraphRange& range : selection.ranges) count += range.count;
            text += "\"paragraphs\",\"count\":" + std::to_string(count) +
                    ",\"ranges\":" + RangesJson(MergedRanges(selection.ranges)) + ",\"style\":null}";
            return text;
        }
        case ITextSelection::Kind::kStyle:
            text += "\"style\",\"count\":0,\"ranges\":[],\"style\":";
            // A style's name is free text and must be escaped; the rest of this object is fixed.
            AppendJsonString(text, story.GetStyle(selection.style)->GetName());
            return text + "}";
        case ITextSelection::Kind::kNothing:
            break;
    }
    return text + "\"nothing\",\"count\":0,\"ranges\":[],\"style\":null}";
}

std::string ResettableJson(const Story& story, const PageSelection& selection) {
    std::uint8_t own = 0;
    if (selection.kind == ITextSelection::Kind::kParagraphs) {
        const KeepColumns& columns = story.ParagraphColumns();
        const auto masks = columns.SetMasks();
        const auto styles = columns.Styles();
        constexpr std::uint8_t kAll = (1u << KeepColumns::kSettings) - 1;
        for (const ParagraphRange& range : selection.ranges) {
            const auto end = static_cast<std::size_t>(range.first + range.count);
            // Stops once the bit of each setting is found, since further rows could add nothing.
            for (auto row = static_cast<std::size_t>(range.first); row < end && own != kAll; ++row) {
                // A row whose style is 0 adds nothing, whatever its mask holds.
                if (styles[row] != 0) own = static_cast<std::uint8_t>(own | masks[row]);
            }
        }
    }
    nlohmann::json keys = nlohmann::json::array();
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        // The mask's bit is the attribute's index in KeepAttributes(), not the setting's place in
        // this table, so it is looked up for each key.
        const auto place = static_cast<std::size_t>(FindKeepAttribute(info.attributeClass) - KeepAttributes().data());
        if (own & (1u << place)) keys.push_back(info.key);
    }
    return keys.dump();
}

std::string LocalesJson() {
    nlohmann::json locales = nlohmann::json::array();
    for (const LocaleInfo& locale : KnownLocales()) {
        locales.push_back(
            {{"code", locale.code}, {"name", DescribeLocale(locale.code)}, {"label", PersonLocaleName(locale.code)}});
    }
    return locales.dump();
}

std::string CellWordsJson(const Translator& translate) {
    const KeepSettingInfo& start = InfoOf(KeepSetting::kStart);
    nlohmann::json entries = nlohmann::json::object();
    for (std::int32_t value = start.minimum; value <= start.maximum; ++value) {
        const std::string entry(StartPositionText(value));
        entries[std::string(StartPositionName(value))] = translate(DtString::FromUTF8(entry)).ToUTF8();
    }
    return nlohmann::json{{"on", PersonValueText(KeepSetting::kKeepTogether, 1, translate)},
                          {"off", PersonValueText(KeepSetting::kKeepTogether, 0, translate)},
                          {"start", std::move(entries)}}
        .dump();
}

std::string ChangedRowsJson(const std::vector<ParagraphRange>& ranges) {
    if (ranges.size() <= kMaxChangedRanges) return RangesJson(ranges);
    // Needs the ranges in ascending order, as only the first and last are looked at. A first range
    // from row 2 and a last one from row 90 with count 4 give first 2 and count 92, written
    // [[3,94]].
    return RangesJson({{ranges.front().first, ranges.back().first + ranges.back().count - ranges.front().first}});
}

}  // namespace vellix
