#include "stories/SoundStoryReader.h"

#include <simdjson.h>

#include "stories/StoryBuilder.h"

namespace vellix {
namespace {

namespace dom = simdjson::dom;

static_assert(kStoryTextPadding >= simdjson::SIMDJSON_PADDING);

// Hands every key and value of the parsed text to a StoryBuilder; each step returns false
// as soon as the text is not what a sound story holds.
class SoundReader {
public:
    explicit SoundReader(std::size_t textBytes) { fBuilder.ReserveTexts(textBytes); }

    bool Object(dom::object object, StoryContext context) {
        fBuilder.Open(context);
        for (const auto [name, value] : object) {
            const StoryKey* key = nullptr;
            if (fBuilder.Key(name, key) || !Member(*key, value)) return false;
        }
        return !fBuilder.Close();
    }

    StoryData Take() { return fBuilder.Take(); }

private:
    bool Member(const StoryKey& key, dom::element value) {
        switch (key.kind) {
            case StoryValueKind::kObject: {
                dom::object object;
                return !value.get_object().get(object) && Object(object, key.inner);
            }
            case StoryValueKind::kObjectList: {
                dom::array items;
                if (value.get_array().get(items)) return false;
                // The parser has counted the items.
                fBuilder.Reserve(key, items.size());
                for (const dom::element item : items) {
                    dom::object object;
                    if (item.get_object().get(object) || !Object(object, key.inner)) return false;
                }
                return true;
            }
            case StoryValueKind::kNumberList: {
                dom::array items;
                if (value.get_array().get(items)) return false;
                for (const dom::element item : items) {
                    StoryScalar number;
                    if (!Scalar(item, number) || fBuilder.Item(key, number)) return false;
                }
                return true;
            }
            default: {
                StoryScalar scalar;
                return Scalar(value, scalar) && !fBuilder.Value(key, scalar);
            }
        }
    }

    // A number is taken as written in whole numbers only: a number such as 2.0, which the
    // full reader reads as 2, is left to it.
    static bool Scalar(dom::element value, StoryScalar& scalar) {
        switch (value.type()) {
            case dom::element_type::STRING:
                scalar.kind = StoryScalar::Kind::kText;
                scalar.text = value.get_string().value_unsafe();
                return true;
            case dom::element_type::INT64:
                scalar.kind = StoryScalar::Kind::kInteger;
                scalar.number = static_cast<double>(value.get_int64().value_unsafe());
                return true;
            case dom::element_type::BOOL:
                scalar.kind = StoryScalar::Kind::kBoolean;
                scalar.boolean = value.get_bool().value_unsafe();
                return true;
            case dom::element_type::NULL_VALUE:
                scalar.kind = StoryScalar::Kind::kNull;
                return true;
            default:
                return false;
        }
    }

    StoryBuilder fBuilder;
};

}  // namespace

std::optional<StoryData> ReadSoundStory(std::string_view text) {
    dom::parser parser;
    dom::element root;
    dom::object story;
    if (parser.parse(text.data(), text.size(), false).get(root) || root.get_object().get(story)) return std::nullopt;
    SoundReader reader(text.size());
    if (!reader.Object(story, StoryContext::kStory)) return std::nullopt;
    return reader.Take();
}

}  // namespace vellix
