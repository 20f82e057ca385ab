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

AttributeSet::AttributeSet(Story& story, bool isStyle)
    : fStory(story), fIsStyle(isStyle), fRow(Columns().Add(!isStyle)) {
    ++fStory.fRevision;
}

KeepColumns& AttributeSet::Columns() const { return fIsStyle ? fStory.fStyleColumns : fStory.fParagraphColumns; }

std::optional<std::int32_t> AttributeSet::GetAttribute(ClassID attributeClass) const {
    const int place = PlaceOf(attributeClass);
    if (place < 0) return std::nullopt;
    return Columns().Get(static_cast<std::size_t>(place), fRow);
}

void AttributeSet::SetAttribute(ClassID attributeClass, std::int32_t value) {
    const int place = PlaceOf(attributeClass);
    if (fStory.IsLocked() || place < 0 || !KeepAttributes()[static_cast<std::size_t>(place)].Accepts(value)) return;
    Columns().Set(static_cast<std::size_t>(place), fRow, static_cast<std::int16_t>(value));
    ++fStory.fRevision;
}

bool AttributeSet::RemoveAttribute(ClassID attributeClass) {
    const int place = PlaceOf(attributeClass);
    if (!fIsStyle || fStory.IsLocked() || place < 0) return false;
    Columns().Unset(static_cast<std::size_t>(place), fRow);
    ++fStory.fRevision;
    return true;
}

Paragraph& Story::AddParagraph(std::string_view text) { return fParagraphs.emplace_back(*this, fTexts.Keep(text)); }

void Story::ReserveParagraphs(std::size_t count) { fParagraphColumns.Reserve(count); }

bool Story::FillParagraphs(ClassID attributeClass, std::int32_t first, std::int32_t count, std::int32_t value) {
    const int place = PlaceOf(attributeClass);
    if (fLocked || place < 0 || !KeepAttributes()[static_cast<std::size_t>(place)].Accepts(value) || first < 0 ||
        count < 0 || count > CountParagraphs() - first) {
        return false;
    }
    fParagraphColumns.Fill(static_cast<std::size_t>(place), static_cast<KeepColumns::Row>(first),
                           static_cast<KeepColumns::Row>(count), static_cast<std::int16_t>(value));
    ++fRevision;
    return true;
}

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
