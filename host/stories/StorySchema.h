// The keys of a story file as one table: where each key stands, what part of the story it
// fills, the kind of value it takes and its range. Both story readers take every key, kind
// and range from it (through StoryBuilder), the full reader lists the allowed keys of a
// place from it, and the writer names, orders and leaves out keys by it; nothing else names
// a key. docs/story-format.md describes the same table.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "stories/KeepSettings.h"

namespace vellix {

// The objects of a story file.
enum class StoryContext : std::uint8_t { kStory, kGeometry, kParagraph, kStyle };

// What a key fills.
enum class StorySlot : std::uint8_t {
    kStoryName,
    kLocked,
    kStyles,
    kParagraphs,
    kGeometry,
    kFrames,
    kLinesPerColumn,
    kCharactersPerLine,
    kParagraphText,
    kParagraphStyle,
    kStyleName,
    kStyleBase,
    kSetting,  // the keep setting `setting`
};

enum class StoryValueKind : std::uint8_t {
    kText,
    kBoolean,
    kWholeNumber,    // from `minimum` to `maximum`
    kLines,          // a whole number of lines from `minimum` to `maximum`
    kStartPosition,  // by name: "anywhere", "next-column", ...
    kObject,         // an object of context `inner`
    kObjectList,     // a list of objects of context `inner`
    kNumberList,     // a list of at most `maxItems` whole numbers from `minimum` to `maximum`
};

struct StoryKey {
    StoryContext context;
    std::string_view key;
    StorySlot slot;
    StoryValueKind kind;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    // A key that its object must have; a number list must have an item too.
    bool required = false;
    // Whether `null` leaves the setting unset: of a style, not of a paragraph. The writer
    // writes an unset setting as null where it may be, and leaves it out elsewhere.
    bool mayBeNull = false;
    StoryContext inner = StoryContext::kStory;
    std::int32_t maxItems = 0;
    KeepSetting setting = KeepSetting::kKeepWithNext;
    // The key's place among its context's keys, from 0.
    std::uint8_t place = 0;
};

// The most keys a context has.
inline constexpr std::size_t kMaxStoryKeys = 16;

// The keys of one context, in the order the story format lists them, and found by name in
// about one step: story files name a key for every value they hold.
class StoryKeyTable {
public:
    explicit StoryKeyTable(std::span<const StoryKey> keys);

    std::span<const StoryKey> Keys() const { return fKeys; }
    const StoryKey* Find(std::string_view key) const {
        for (std::size_t slot = SlotOf(key);; slot = (slot + 1) % kSlots) {
            const std::uint8_t entry = fSlots[slot];
            if (entry == 0) return nullptr;
            if (fKeys[entry - 1u].key == key) return &fKeys[entry - 1u];
        }
    }
    // The key that fills `slot`, which one key of the context fills.
    const StoryKey& Filling(StorySlot slot) const;
    // The places of the keys that an object of the context must have.
    std::bitset<kMaxStoryKeys> Required() const { return fRequired; }

private:
    static constexpr std::size_t kSlots = 64;
    // Length and last letter: enough to tell the keys of a context apart at once, mostly.
    static std::size_t SlotOf(std::string_view key) {
        return key.empty() ? 0 : (key.size() * 7 + static_cast<unsigned char>(key.back())) % kSlots;
    }

    std::span<const StoryKey> fKeys;
    std::array<std::uint8_t, kSlots> fSlots{};  // a key's index in fKeys + 1, or 0 for none
    std::bitset<kMaxStoryKeys> fRequired;
};

const StoryKeyTable& StoryKeys(StoryContext context);
inline const StoryKey* FindStoryKey(StoryContext context, std::string_view key) { return StoryKeys(context).Find(key); }

// "\"name\", \"locked\", ..." in the table's order.
std::string AllowedKeys(StoryContext context);
// The object that may start where a reader stands: the story at the top of the file (a null
// `key`, outside any list), the object that a key of kind kObject holds, or an item of the list
// that a key of kind kObjectList holds (`inList`); nothing anywhere else.
std::optional<StoryContext> ObjectContextAt(const StoryKey* key, bool inList);

// "story", "geometry", "paragraph", "style".
std::string_view ContextNoun(StoryContext context);

}  // namespace vellix
