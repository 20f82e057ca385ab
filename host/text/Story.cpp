#include "text/Story.h"

#include "text/KeepAttributes.h"

namespace vellix {

AttributeSet::AttributeSet(const Story& story, bool isStyle) : fStory(story), fIsStyle(isStyle) {
    if (isStyle) return;
    for (const KeepAttribute& attribute : KeepAttributes()) fValues[attribute.attributeClass] = attribute.defaultValue;
}

std::optional<std::int32_t> AttributeSet::GetAttribute(ClassID attributeClass) const {
    const auto found = fValues.find(attributeClass);
    if (found == fValues.end()) return std::nullopt;
    return found->second;
}

void AttributeSet::SetAttribute(ClassID attributeClass, std::int32_t value) {
    const KeepAttribute* attribute = FindKeepAttribute(attributeClass);
    if (fStory.IsLocked() || !attribute || !attribute->Accepts(value)) return;
    fValues[attributeClass] = value;
}

bool AttributeSet::RemoveAttribute(ClassID attributeClass) {
    if (!fIsStyle || fStory.IsLocked() || !FindKeepAttribute(attributeClass)) return false;
    fValues.erase(attributeClass);
    return true;
}

Paragraph& Story::AddParagraph(std::string text) { return fParagraphs.emplace_back(*this, std::move(text)); }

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
