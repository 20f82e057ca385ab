#include "stories/SoundStoryReader.h"

#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/reader.h>

#include <vector>

#include "stories/JsonText.h"
#include "stories/StoryBuilder.h"

namespace vellix {
namespace {

// Whether the text holds a byte from 0x1A to 0x1F. RapidJSON's scan of a string in wide steps
// lets those through as they stand, where its byte by byte scan refuses them; they have no
// place anywhere in a JSON text, so a text that holds one is left to the full reader.
bool HoldsControlsThatWideScansPass(std::span<const char> text) {
    unsigned char found = 0;
    for (const char character : text) {
        found |= static_cast<unsigned char>(static_cast<unsigned char>(character) - 0x1Au) < 6u;
    }
    return found != 0;
}

// Hands every event of the text to a StoryBuilder; each one answers false as soon as the
// text is not what a sound story holds, which ends the reading.
class SoundEvents : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, SoundEvents> {
public:
    explicit SoundEvents(std::size_t textBytes) { fBuilder.ReserveTexts(textBytes); }

    bool StartObject() {
        // Within an object, only after a key.
        const std::optional<StoryContext> context = fLevels.empty() ? ObjectContextAt(nullptr, false)
                                                    : fLevels.back().key
                                                        ? ObjectContextAt(fLevels.back().key, fLevels.back().isList)
                                                        : std::nullopt;
        if (!context) return false;
        fBuilder.Open(*context);
        fLevels.push_back(Level{false, nullptr});
        return true;
    }
    bool Key(const char* name, rapidjson::SizeType length, bool) {
        const StoryKey* row = nullptr;
        if (fBuilder.Key(std::string_view(name, length), row)) return false;
        fLevels.back().key = row;
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        fLevels.pop_back();
        return !fBuilder.Close();
    }
    bool StartArray() {
        const StoryKey* key = fLevels.empty() || fLevels.back().isList ? nullptr : fLevels.back().key;
        if (!key || (key->kind != StoryValueKind::kObjectList && key->kind != StoryValueKind::kNumberList)) {
            return false;
        }
        fLevels.push_back(Level{true, key});
        return true;
    }
    bool EndArray(rapidjson::SizeType) {
        fLevels.pop_back();
        return true;
    }

    bool Null() { return Scalar({.kind = StoryScalar::Kind::kNull}); }
    bool Bool(bool value) { return Scalar({.kind = StoryScalar::Kind::kBoolean, .boolean = value}); }
    bool Int(int value) { return Scalar({.kind = StoryScalar::Kind::kInteger, .number = static_cast<double>(value)}); }
    bool Uint(unsigned value) {
        return Scalar({.kind = StoryScalar::Kind::kInteger, .number = static_cast<double>(value)});
    }
    bool Int64(std::int64_t value) {
        return Scalar({.kind = StoryScalar::Kind::kInteger, .number = static_cast<double>(value)});
    }
    bool Uint64(std::uint64_t value) {
        return Scalar({.kind = StoryScalar::Kind::kInteger, .number = static_cast<double>(value)});
    }
    // A number such as 2.0, which the full reader reads as 2, is left to it.
    bool Double(double) { return false; }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        const std::string_view value(text, length);
        // The reader takes the bytes of a string as they are; the full reader refuses what is
        // not UTF-8, such as an escaped lone surrogate.
        if (!IsUtf8(value)) return false;
        return Scalar({.kind = StoryScalar::Kind::kText, .text = value});
    }

    StoryData Take() { return fBuilder.Take(); }

private:
    // An object, with the row of the key read last in it, or a list, with the row of its key.
    struct Level {
        bool isList;
        const StoryKey* key;
    };

    bool Scalar(const StoryScalar& value) {
        if (fLevels.empty()) return false;
        const Level& level = fLevels.back();
        if (level.isList) return level.key->kind == StoryValueKind::kNumberList && !fBuilder.Item(*level.key, value);
        return !fBuilder.Value(*level.key, value);
    }

    StoryBuilder fBuilder;
    std::vector<Level> fLevels;
};

}  // namespace

std::optional<StoryData> ReadSoundStory(std::span<char> text) {
    if (HoldsControlsThatWideScansPass(text)) return std::nullopt;
    SoundEvents events(text.size());
    rapidjson::Reader reader;
    // In place, a string needs no room of the reader's own.
    rapidjson::InsituStringStream stream(text.data());
    if (reader.Parse<rapidjson::kParseInsituFlag>(stream, events).IsError()) return std::nullopt;
    return events.Take();
}

}  // namespace vellix
