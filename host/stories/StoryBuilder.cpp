#include "stories/StoryBuilder.h"

#include "composer/Geometry.h"

namespace vellix {
namespace {
using Fault = StoryFault::Kind;
using ScalarKind = StoryScalar::Kind;

StoryFault FaultOf(Fault kind, const StoryKey& key) { return StoryFault{kind, &key}; }

bool IsWholeNumberIn(const StoryScalar& value, std::int32_t minimum, std::int32_t maximum) {
    return value.kind == ScalarKind::kInteger && value.number >= minimum && value.number <= maximum;
}
}  // namespace

StoryBuilder::StoryBuilder() { fOpen.reserve(2); }

void StoryBuilder::Open(StoryContext context) {
    switch (context) {
        case StoryContext::kStory:
            break;
        case StoryContext::kGeometry:
            fStory.geometry.emplace();
            break;
        case StoryContext::kParagraph:
            fStory.paragraphs.emplace_back();
            break;
        case StoryContext::kStyle:
            fStory.styles.emplace_back();
            break;
    }
    fOpen.push_back(OpenObject{context, {}});
}

StoryFault StoryBuilder::Key(std::string_view key, const StoryKey*& row) {
    OpenObject& open = fOpen.back();
    row = FindStoryKey(open.context, key);
    if (!row) return StoryFault{Fault::kUnknownKey, nullptr};
    if (open.seen.test(row->place)) return FaultOf(Fault::kRepeatedKey, *row);
    open.seen.set(row->place);
    return {};
}

KeepValues& StoryBuilder::SettingsOfOpenItem() {
    return Context() == StoryContext::kParagraph ? fStory.paragraphs.back().keep : fStory.styles.back().keep;
}

StoryFault StoryBuilder::Value(const StoryKey& key, const StoryScalar& value) {
    if (value.kind == ScalarKind::kNull && key.slot == StorySlot::kSetting) {
        if (!key.mayBeNull) return FaultOf(Fault::kUnsetInParagraph, key);
        SettingsOfOpenItem()[static_cast<std::size_t>(key.setting)].reset();
        return {};
    }
    std::int32_t stored = 0;
    switch (key.kind) {
        case StoryValueKind::kText:
            if (value.kind != ScalarKind::kText) return FaultOf(Fault::kBadValue, key);
            break;
        case StoryValueKind::kBoolean:
            if (value.kind != ScalarKind::kBoolean) return FaultOf(Fault::kBadValue, key);
            stored = value.boolean ? 1 : 0;
            break;
        case StoryValueKind::kWholeNumber:
        case StoryValueKind::kLines:
            if (!IsWholeNumberIn(value, key.minimum, key.maximum)) return FaultOf(Fault::kBadValue, key);
            stored = static_cast<std::int32_t>(value.number);
            break;
        case StoryValueKind::kStartPosition: {
            const auto position =
                value.kind == ScalarKind::kText ? StartPositionFromName(value.text) : std::optional<std::int32_t>();
            if (!position) return FaultOf(Fault::kBadValue, key);
            stored = *position;
            break;
        }
        case StoryValueKind::kObject:
        case StoryValueKind::kObjectList:
        case StoryValueKind::kNumberList:
            return FaultOf(Fault::kBadValue, key);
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
            fStory.paragraphs.back().text.assign(value.text);
            break;
        case StorySlot::kParagraphStyle:
            fStory.paragraphs.back().style.emplace(value.text);
            break;
        case StorySlot::kStyleName:
            fStory.styles.back().name.assign(value.text);
            break;
        case StorySlot::kStyleBase:
            fStory.styles.back().basedOn.emplace(value.text);
            break;
        case StorySlot::kSetting:
            SettingsOfOpenItem()[static_cast<std::size_t>(key.setting)] = stored;
            break;
        case StorySlot::kStyles:
        case StorySlot::kParagraphs:
        case StorySlot::kGeometry:
        case StorySlot::kFrames:
            break;
    }
    return {};
}

StoryFault StoryBuilder::Item(const StoryKey& key, const StoryScalar& value) {
    // The one list of numbers is the geometry's frames.
    std::vector<int>& frames = fStory.geometry->frameColumns;
    if (!IsWholeNumberIn(value, key.minimum, key.maximum)) return FaultOf(Fault::kBadValue, key);
    if (frames.size() == static_cast<std::size_t>(key.maxItems)) return FaultOf(Fault::kTooManyItems, key);
    frames.push_back(static_cast<int>(value.number));
    return {};
}

void StoryBuilder::Reserve(const StoryKey& key, std::size_t count) {
    if (key.inner == StoryContext::kParagraph) fStory.paragraphs.reserve(fStory.paragraphs.size() + count);
    if (key.inner == StoryContext::kStyle) fStory.styles.reserve(fStory.styles.size() + count);
}

StoryFault StoryBuilder::Close() {
    const OpenObject open = fOpen.back();
    fOpen.pop_back();
    for (const StoryKey& key : StoryKeys(open.context)) {
        // The one list of numbers is the geometry's frames.
        const bool empty = key.kind == StoryValueKind::kNumberList && fStory.geometry->frameColumns.empty();
        if (key.required && (!open.seen.test(key.place) || empty)) return FaultOf(Fault::kMissingKey, key);
    }
    switch (open.context) {
        case StoryContext::kStory:
            fStyleFault = FindStyleReferenceFault(fStory);
            if (fStyleFault) return StoryFault{Fault::kStyleReference, nullptr};
            break;
        case StoryContext::kGeometry: {
            const GeometryData& geometry = *fStory.geometry;
            // Each value may be within its bounds and the page they make together still too
            // large to lay out.
            if (composer::CharactersPerPage(geometry.frameColumns, geometry.linesPerColumn,
                                            geometry.charactersPerLine) > composer::kMaxCharactersPerPage) {
                return StoryFault{Fault::kPageTooLarge, nullptr};
            }
            break;
        }
        case StoryContext::kParagraph:
            CompleteParagraph(fStory.paragraphs.back(), fParagraphDefaults);
            break;
        case StoryContext::kStyle:
            break;
    }
    return {};
}

}  // namespace vellix
