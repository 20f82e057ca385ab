// Builds a story from what a reader finds in its file, key by key, and checks each value
// against the story schema (StorySchema.h) where it stands: both story readers drive it, so
// that they accept the same stories and read them alike. A fault is answered, not thrown;
// the full reader says where it is and the fast reader leaves the text to the full one.
#pragma once

#include <bitset>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "stories/StoryData.h"
#include "stories/StorySchema.h"
#include "stories/StyleReferences.h"

namespace vellix {

// One value of a story file that is no object or list.
struct StoryScalar {
    enum class Kind : std::uint8_t { kNull, kBoolean, kInteger, kNumber, kText } kind = Kind::kNull;
    bool boolean = false;
    double number = 0;  // of kInteger and kNumber
    std::string_view text = {};
};

struct StoryFault {
    enum class Kind : std::uint8_t {
        kNone,
        kUnknownKey,
        kRepeatedKey,
        kBadValue,          // of the wrong kind or out of the key's range
        kUnsetInParagraph,  // null for a paragraph's setting
        kTooManyItems,
        kMissingKey,
        kPageTooLarge,
        kStyleReference,  // see StoryBuilder::StyleFault()
    } kind = Kind::kNone;
    const StoryKey* key = nullptr;  // of every fault but an unknown key and a page too large

    explicit operator bool() const { return kind != Kind::kNone; }
};

class StoryBuilder {
public:
    StoryBuilder();

    // Opens the story, or an object that a key of kind kObject or kObjectList holds: a new
    // geometry, paragraph or style.
    void Open(StoryContext context);
    // The object opened last and not closed; the story before Open.
    StoryContext Context() const { return fOpen.empty() ? StoryContext::kStory : fOpen.back().context; }
    // The row of `key` in the open object, which must not have had it before.
    StoryFault Key(std::string_view key, const StoryKey*& row);
    // The value of a key that is no object or list.
    StoryFault Value(const StoryKey& key, const StoryScalar& value);
    // An item of a key of kind kNumberList.
    StoryFault Item(const StoryKey& key, const StoryScalar& value);
    // Room for `count` more items of a key of kind kObjectList.
    void Reserve(const StoryKey& key, std::size_t count);
    // Every required key there, the object whole; closing the story checks its styles.
    StoryFault Close();

    // The first fault of the story's style names, after a kStyleReference fault.
    const std::optional<StyleReferenceFault>& StyleFault() const { return fStyleFault; }
    const StoryData& Story() const { return fStory; }
    StoryData Take() { return std::move(fStory); }

private:
    struct OpenObject {
        StoryContext context;
        std::bitset<kMaxStoryKeys> seen;
    };

    KeepValues& SettingsOfOpenItem();

    StoryData fStory;
    std::vector<OpenObject> fOpen;
    std::optional<StyleReferenceFault> fStyleFault;
    const KeepValues fParagraphDefaults = ParagraphDefaults();
};

}  // namespace vellix
