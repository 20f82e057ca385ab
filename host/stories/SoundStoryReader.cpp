#include "stories/SoundStoryReader.h"

#include <simdjson.h>

#include <bitset>

#include "composer/Geometry.h"
#include "stories/StyleReferences.h"

namespace vellix {
namespace {

namespace dom = simdjson::dom;

static_assert(kStoryTextPadding >= simdjson::SIMDJSON_PADDING);

// Each reading step returns false as soon as the text is not what a sound story holds.
class SoundReader {
public:
    bool Story(dom::object story) {
        std::bitset<5> seen;
        for (const auto [key, value] : story) {
            const int index = IndexOf(key, {"name", "locked", "styles", "paragraphs", "geometry"});
            if (index < 0 || seen.test(static_cast<std::size_t>(index))) return false;
            seen.set(static_cast<std::size_t>(index));
            bool read = false;
            switch (index) {
                case 0:
                    read = Text(value, fStory.name);
                    break;
                case 1:
                    read = !value.get_bool().get(fStory.locked);
                    break;
                case 2:
                    read = List(value, fStory.styles, [&](dom::object style) { return Style(style); });
                    break;
                case 3:
                    read = List(value, fStory.paragraphs, [&](dom::object paragraph) { return Paragraph(paragraph); });
                    break;
                default:
                    read = Geometry(value);
                    break;
            }
            if (!read) return false;
        }
        return seen.test(3) && !FindStyleReferenceFault(fStory);
    }

    StoryData Take() { return std::move(fStory); }

private:
    static int IndexOf(std::string_view key, std::initializer_list<std::string_view> keys) {
        int index = 0;
        for (std::string_view candidate : keys) {
            if (candidate == key) return index;
            ++index;
        }
        return -1;
    }

    static bool Text(dom::element value, std::string& text) {
        std::string_view read;
        if (value.get_string().get(read)) return false;
        text.assign(read);
        return true;
    }

    static bool WholeNumber(dom::element value, std::int64_t minimum, std::int64_t maximum, int& number) {
        std::int64_t read = 0;
        if (value.get_int64().get(read) || read < minimum || read > maximum) return false;
        number = static_cast<int>(read);
        return true;
    }

    // Room for the list's items is made first: the parser counts them.
    template <typename Items, typename ReadItem>
    static bool List(dom::element value, Items& list, ReadItem&& readItem) {
        dom::array items;
        if (value.get_array().get(items)) return false;
        list.reserve(list.size() + items.size());
        for (const dom::element item : items) {
            dom::object object;
            if (item.get_object().get(object) || !readItem(object)) return false;
        }
        return true;
    }

    // The item's text or name under `nameKey`, which it must have, the style it names under
    // `styleKey`, and its settings.
    static bool Item(dom::object item, std::string_view nameKey, std::string_view styleKey, bool mayUnset,
                     std::string& name, std::optional<std::string>& style, KeepValues& keep) {
        std::bitset<2 + kKeepSettingCount> seen;
        for (const auto [key, value] : item) {
            if (key == nameKey) {
                if (seen.test(0) || !Text(value, name)) return false;
                seen.set(0);
                continue;
            }
            if (key == styleKey) {
                if (seen.test(1) || !Text(value, style.emplace())) return false;
                seen.set(1);
                continue;
            }
            const KeepSettingInfo* info = FindSetting(key);
            if (!info) return false;
            const auto place = static_cast<std::size_t>(info->setting);
            if (seen.test(2 + place)) return false;
            seen.set(2 + place);
            if (!Setting(*info, value, mayUnset, keep[place])) return false;
        }
        return seen.test(0);
    }

    static bool Setting(const KeepSettingInfo& info, dom::element value, bool mayUnset,
                        std::optional<std::int32_t>& setting) {
        if (value.is_null()) {
            if (!mayUnset) return false;
            setting.reset();
            return true;
        }
        switch (info.kind) {
            case SettingKind::kBoolean: {
                bool read = false;
                if (value.get_bool().get(read)) return false;
                setting = read ? 1 : 0;
                return true;
            }
            case SettingKind::kLines: {
                int read = 0;
                if (!WholeNumber(value, info.minimum, info.maximum, read)) return false;
                setting = read;
                return true;
            }
            case SettingKind::kStartPosition: {
                std::string_view name;
                if (value.get_string().get(name)) return false;
                setting = StartPositionFromName(name);
                return setting.has_value();
            }
        }
        return false;
    }

    bool Paragraph(dom::object paragraph) {
        ParagraphData& added = fStory.paragraphs.emplace_back();
        if (!Item(paragraph, "text", "style", false, added.text, added.style, added.keep)) return false;
        CompleteParagraph(added, fParagraphDefaults);
        return true;
    }

    bool Style(dom::object style) {
        StyleData& added = fStory.styles.emplace_back();
        return Item(style, "name", "basedOn", true, added.name, added.basedOn, added.keep);
    }

    bool Geometry(dom::element value) {
        dom::object geometry;
        if (value.get_object().get(geometry)) return false;
        GeometryData& read = fStory.geometry.emplace();
        std::bitset<3> seen;
        for (const auto [key, member] : geometry) {
            const int index = IndexOf(key, {"frames", "linesPerColumn", "charactersPerLine"});
            if (index < 0 || seen.test(static_cast<std::size_t>(index))) return false;
            seen.set(static_cast<std::size_t>(index));
            if (index == 1 && !WholeNumber(member, 1, composer::kMaxLinesPerColumn, read.linesPerColumn)) return false;
            if (index == 2 && !WholeNumber(member, 1, composer::kMaxCharactersPerLine, read.charactersPerLine)) {
                return false;
            }
            if (index == 0 && !Frames(member, read.frameColumns)) return false;
        }
        return seen.test(0) && !read.frameColumns.empty() &&
               composer::CharactersPerPage(read.frameColumns, read.linesPerColumn, read.charactersPerLine) <=
                   composer::kMaxCharactersPerPage;
    }

    static bool Frames(dom::element value, std::vector<int>& frameColumns) {
        dom::array frames;
        if (value.get_array().get(frames)) return false;
        for (const dom::element frame : frames) {
            int read = 0;
            if (!WholeNumber(frame, 1, composer::kMaxColumnsPerFrame, read) ||
                frameColumns.size() == static_cast<std::size_t>(composer::kMaxFrames)) {
                return false;
            }
            frameColumns.push_back(read);
        }
        return true;
    }

    StoryData fStory;
    const KeepValues fParagraphDefaults = ParagraphDefaults();
};

}  // namespace

std::optional<StoryData> ReadSoundStory(std::string_view text) {
    dom::parser parser;
    dom::element root;
    dom::object story;
    if (parser.parse(text.data(), text.size(), false).get(root) || root.get_object().get(story)) return std::nullopt;
    SoundReader reader;
    if (!reader.Story(story)) return std::nullopt;
    return reader.Take();
}

}  // namespace vellix
