#include "text/Story.h"

#include "text/KeepAttributes.h"

namespace vellix {

namespace {
// The attribute's place in the table, or -1 for a class that is no keep attribute.
int PlaceOf(ClassID attributeClass) {
    const KeepAttribute* attribute = FindKeepAttribute(attributeClass);
    return attribute ? static_cast<int>(attribute - KeepAttributes().data()) : -1;
}
}  // namespace

AttributeSet::AttributeSet(const Story& story, bool isStyle) : fStory(story), fIsStyle(isStyle) {
    if (isStyle) return;
    for (std::size_t place = 0; place < KeepAttributes().size(); ++place) {
        fValues[place] = static_cast<std::int16_t>(KeepAttributes()[place].defaultValue);
        fSetMask |= static_cast<std::uint8_t>(1u << place);
    }
}

std::optional<std::int32_t> AttributeSet::GetAttribute(ClassID attributeClass) const {
    const int place = PlaceOf(attributeClass);
    if (place < 0 || !(fSetMask & (1u << place))) return std::nullopt;
    return fValues[static_cast<std::size_t>(place)];
}

void AttributeSet::SetAttribute(ClassID attributeClass, std::int32_t value) {
    const int place = PlaceOf(attributeClass);
    if (fStory.IsLocked() || place < 0 || !KeepAttributes()[static_cast<std::size_t>(place)].Accepts(value)) return;
    fValues[static_cast<std::size_t>(place)] = static_cast<std::int16_t>(value);
    fSetMask |= static_cast<std::uint8_t>(1u << place);
}

bool AttributeSet::RemoveAttribute(ClassID attributeClass) {
    const int place = PlaceOf(attributeClass);
    if (!fIsStyle || fStory.IsLocked() || place < 0) return false;
    fSetMask &= static_cast<std::uint8_t>(~(1u << place));
    return true;
}

Paragraph& Story::AddParagraph(std::string_view text) { return fParagraphs.emplace_back(*this, fTexts.Keep(text)); }

Paragraph* Story::GetParagraph(std::int32_t index) {
    if (index < 0 || index >= CountParagraphs()) return nullptr;
    return &fParagraphs[static_cast<std::size_t>(index)];
}

ParagraphStyle& Story::AddStyle(std::string name) { return fStyles.emplace_back(*this, std::move(name)); }

ParagraphStyle* Story::GetStyle(std::int32_t index) {
    if (index < 0 || index >= CountStyles()) return nullptr;
    return &fStyles[static_cast<std::size_t>(index)];
}

}  // namespace vellix
