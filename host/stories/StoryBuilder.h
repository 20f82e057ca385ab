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
    StoryFault Key(std::string_view key, const StoryKey*& row) {
        OpenObject& open = fOpen.back();
        row = open.keys->Find(key);
        if (!row) return StoryFault{StoryFault::Kind::kUnknownKey, nullptr};
        if (open.seen.test(row->place)) return StoryFault{StoryFault::Kind::kRepeatedKey, row};
        open.seen.set(row->place);
        return {};
    }
    // The value of a key that is no object or list.
    [[gnu::always_inline]] StoryFault Value(const StoryKey& key, const StoryScalar& value);
    // An item of a key of kind kNumberList.
    StoryFault Item(const StoryKey& key, const StoryScalar& value);
    // Room for `count` more items of a key of kind kObjectList.
    void Reserve(const StoryKey& key, std::size_t count);
    // Room for the texts of a story file of `bytes` bytes, which they never exceed: a story
    // read whole then copies no text twice.
    void ReserveTexts(std::size_t bytes) { fStory.contents.Reserve(0, bytes); }
    // Every required key there, the object whole; closing the story checks its styles.
    StoryFault Close();

    // The first fault of the story's style names, after a kStyleReference fault.
    const std::optional<StyleReferenceFault>& StyleFault() const { return fStyleFault; }
    const StoryData& Story() const { return fStory; }
    // The story, with the room for texts that it did not take given back.
    StoryData Take() {
        fStory.contents.ShrinkToFit();
        return std::move(fStory);
    }

private:
    struct OpenObject {
        StoryContext context;
        const StoryKeyTable* keys;
        std::bitset<kMaxStoryKeys> seen;
    };

    // The columns and the row of the paragraph or style opened last.
    KeepColumns& ColumnsOfOpenItem() {
        StoryContents& contents = fStory.contents;
        return Context() == StoryContext::kParagraph ? contents.ParagraphColumns() : contents.StyleColumns();
    }
    KeepColumns::Row RowOfOpenItem() { return static_cast<KeepColumns::Row>(ColumnsOfOpenItem().CountRows() - 1); }
    KeepColumns::Row LastStyle() const { return static_cast<KeepColumns::Row>(fStory.contents.CountStyles() - 1); }
    KeepColumns::Row LastParagraph() const {
        return static_cast<KeepColumns::Row>(fStory.contents.CountParagraphs() - 1);
    }

    StoryData fStory;
    std::vector<OpenObject> fOpen;
    StyleReferences fStyleNames;
    std::optional<StyleReferenceFault> fStyleFault;
    const std::size_t fParagraphStylePlace;  // of the paragraph's key "style" among its keys
};

// Each value is stored where the readers' loops stand: the fast reader reads a story at
// the speed of its parser.
namespace story_building {
inline StoryFault FaultOf(StoryFault::Kind kind, const StoryKey& key) { return StoryFault{kind, &key}; }

inline bool IsWholeNumberIn(const StoryScalar& value, std::int32_t minimum, std::int32_t maximum) {
    return value.kind == StoryScalar::Kind::kInteger && value.number >= minimum && value.number <= maximum;
}
}  // namespace story_building

inline void StoryBuilder::Open(StoryContext context) {
    switch (context) {
        case StoryContext::kStory:
            break;
        case StoryContext::kGeometry:
            fStory.geometry.emplace();
            break;
        case StoryContext::kParagraph:
            fStory.contents.AddParagraph({}, false);
            break;
        case StoryContext::kStyle:
            fStory.contents.AddStyle({});
            break;
    }
    fOpen.push_back(OpenObject{context, &StoryKeys(context), {}});
}

[[gnu::always_inline]] inline StoryFault StoryBuilder::Value(const StoryKey& key, const StoryScalar& value) {
    if (value.kind == StoryScalar::Kind::kNull && key.slot == StorySlot::kSetting) {
        if (!key.mayBeNull) return story_building::FaultOf(StoryFault::Kind::kUnsetInParagraph, key);
        // A style starts with every setting unset, and names each key once.
        return {};
    }
    std::int32_t stored = 0;
    switch (key.kind) {
        case StoryValueKind::kText:
            if (value.kind != StoryScalar::Kind::kText)
                return story_building::FaultOf(StoryFault::Kind::kBadValue, key);
            break;
        case StoryValueKind::kBoolean:
            if (value.kind != StoryScalar::Kind::kBoolean)
                return story_building::FaultOf(StoryFault::Kind::kBadValue, key);
            stored = value.boolean ? 1 : 0;
            break;
        case StoryValueKind::kWholeNumber:
        case StoryValueKind::kLines:
            if (!story_building::IsWholeNumberIn(value, key.minimum, key.maximum))
                return story_building::FaultOf(StoryFault::Kind::kBadValue, key);
            stored = static_cast<std::int32_t>(value.number);
            break;
        case StoryValueKind::kStartPosition: {
            const auto position = value.kind == StoryScalar::Kind::kText ? StartPositionFromName(value.text)
                                                                         : std::optional<std::int32_t>();
            if (!position) return story_building::FaultOf(StoryFault::Kind::kBadValue, key);
            stored = *position;
            break;
        }
        case StoryValueKind::kObject:
        case StoryValueKind::kObjectList:
        case StoryValueKind::kNumberList:
            return story_building::FaultOf(StoryFault::Kind::kBadValue, key);
    }
    switch (key.slot) {
        case StorySlot::kStoryName:
            fStory.name.assign(value.text);
            break;
        case StorySlot::kLocked:
            fStory.locked = stored != 0;
            break;
        case StorySlot::kLinesPerColumn:
            fStory.geometry->linesPerColumn = stored;
            break;
        case StorySlot::kCharactersPerLine:
            fStory.geometry->charactersPerLine = stored;
            break;
        case StorySlot::kParagraphText:
            fStory.contents.AppendToLastText(value.text);
            break;
        case StorySlot::kParagraphStyle:
            fStory.contents.ParagraphColumns().SetStyle(LastParagraph(), fStyleNames.CodeOf(value.text));
            break;
        case StorySlot::kStyleName:
            fStory.contents.RenameStyle(LastStyle(), value.text);
            fStyleNames.Named(LastStyle(), value.text);
            break;
        case StorySlot::kStyleBase:
            fStory.contents.StyleColumns().SetStyle(LastStyle(), fStyleNames.CodeOf(value.text));
            break;
        case StorySlot::kSetting:
            ColumnsOfOpenItem().Set(ColumnOf(key.setting), RowOfOpenItem(), static_cast<std::int16_t>(stored));
            break;
        case StorySlot::kStyles:
        case StorySlot::kParagraphs:
        case StorySlot::kGeometry:
        case StorySlot::kFrames:
            break;
    }
    return {};
}

inline StoryFault StoryBuilder::Item(const StoryKey& key, const StoryScalar& value) {
    // The one list of numbers is the geometry's frames.
    std::vector<int>& frames = fStory.geometry->frameColumns;
    if (!story_building::IsWholeNumberIn(value, key.minimum, key.maximum))
        return story_building::FaultOf(StoryFault::Kind::kBadValue, key);
    if (frames.size() == static_cast<std::size_t>(key.maxItems))
        return story_building::FaultOf(StoryFault::Kind::kTooManyItems, key);
    frames.push_back(static_cast<int>(value.number));
    return {};
}

}  // namespace vellix
