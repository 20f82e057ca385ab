/*
 * Reads and writes one setting over everything selected. Reading goes from GatherDistinctValues to
 * DistinctValues, which answers from fGathered or makes a pass over the columns; writing goes
 * through SetOnItems, which handles a style itself and leaves each paragraph range to the caller's
 * `fill`. Writes do not touch fGathered: the next read compares the story's revision and the
 * selection's count with those it was gathered at.
 */
#include "text/TextSelectionValues.h"

#include <algorithm>

#include "text/KeepAttributes.h"
#include "text/TextSelection.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {
namespace {
const std::vector<std::int32_t> kNoValues;

std::optional<std::size_t> PlaceOf(ClassID attributeClass) {
    const KeepAttribute* attribute = FindKeepAttribute(attributeClass);
    if (!attribute) return std::nullopt;
    // The distance from the table's start is the setting's place, so FindKeepAttribute has to
    // point into the same array that KeepAttributes() gives.
    return static_cast<std::size_t>(attribute - KeepAttributes().data());
}
}  // namespace

TextSelectionValues::TextSelectionValues(IDtUnknown* owner) : ImplementationOf(owner) {}

TextSelection* TextSelectionValues::Selection() const {
    InterfacePtr<ITextSelection> selection(GetOwner());
    // Both are parts of the application object, which the caller holds.
    return dynamic_cast<TextSelection*>(selection.get());
}

std::int32_t TextSelectionValues::GatherDistinctValues(const ClassID& attributeClass, std::int32_t* values,
                                                       std::int32_t capacity) {
    TextSelection* selection = Selection();
    const std::optional<std::size_t> place = PlaceOf(attributeClass);
    if (!selection || !place) return 0;
    const std::vector<std::int32_t>& distinct = DistinctValues(*selection, *place);
    const auto count = static_cast<std::int32_t>(distinct.size());
    // The count returned is the full one: with 5 distinct values and a capacity of 3, 3 are copied
    // and 5 returned. A null `values` asks for the number alone.
    if (values && capacity > 0) std::copy_n(distinct.begin(), std::min(count, capacity), values);
    return count;
}

const std::vector<std::int32_t>& TextSelectionValues::DistinctValues(TextSelection& selection, std::size_t place) {
    Document* document = selection.GetDocument();
    if (!document || selection.GetKind() == ITextSelection::Kind::kNothing) return kNoValues;
    const Story& story = document->GetStory();
    // A mismatch drops the values of every setting at once. The selection's count also grows when
    // the document changes, so two stories at the same revision are not mistaken for each other.
    if (fGathered.selectionChanges != selection.CountSelectionChanges() ||
        fGathered.storyRevision != story.GetRevision()) {
        fGathered = {selection.CountSelectionChanges(), story.GetRevision(), {}};
    }
    // The reference returned from here lasts until fGathered is next replaced; gathering another
    // setting does not move it.
    std::optional<std::vector<std::int32_t>>& gathered = fGathered.values[place];
    if (gathered) return *gathered;
    // Declared outside the block so that Forget, run at the block's end, still finds the values in
    // it. After the move below it would be given an emptied list and leave those values marked as
    // seen.
    std::vector<std::int32_t> values;
    {
        // Leaves the bitmap empty for the next gather however this one ends.
        struct Forgetting {
            SeenValues& seen;
            const std::vector<std::int32_t>& values;
            ~Forgetting() { seen.Forget(values); }
        } forgetting{*fSeen, values};
        if (selection.GetKind() == ITextSelection::Kind::kStyle) {
            story.StyleColumns().GatherDistinct(place, static_cast<KeepColumns::Row>(document->GetSelectedStyle()), 1,
                                                forgetting.seen, values);
        } else {
            // The styles' values once, for every paragraph that leaves the setting to its style.
            const std::vector<std::int16_t> styleValues = story.StyleValues(KeepAttributes()[place].attributeClass);
            for (const ParagraphRange& range : document->GetSelectedRanges()) {
                story.ParagraphColumns().GatherEffective(place, static_cast<KeepColumns::Row>(range.first),
                                                         static_cast<KeepColumns::Row>(range.count), styleValues,
                                                         forgetting.seen, values);
            }
        }
    }
    // Kept only when whole, so that a gather cut short is made again.
    gathered = std::move(values);
    return *gathered;
}

template <typename Fill>
void TextSelectionValues::SetOnItems(ClassID attributeClass, std::int32_t value, bool whereDifferent, Fill fill) {
    TextSelection* selection = Selection();
    Document* document = selection ? selection->GetDocument() : nullptr;
    if (!document) return;
    if (selection->GetKind() == ITextSelection::Kind::kStyle) {
        ITextAttributes* style = selection->GetItem(0);
        // `whereDifferent` matters only for a style; for paragraphs the choice lies in which Story
        // call `fill` makes.
        if (style && (!whereDifferent || style->GetAttribute(attributeClass) != value)) {
            style->SetAttribute(attributeClass, value);
        }
        return;
    }
    for (const ParagraphRange& range : document->GetSelectedRanges()) fill(document->GetStory(), range);
}

void TextSelectionValues::SetOnEveryItem(const ClassID& attributeClass, std::int32_t value) {
    // Capturing by reference holds because SetOnItems runs `fill` before it returns and does not
    // keep it.
    SetOnItems(attributeClass, value, false, [&](Story& story, const ParagraphRange& range) {
        story.FillParagraphs(attributeClass, range.first, range.count, value);
    });
}

void TextSelectionValues::SetWhereDifferent(const ClassID& attributeClass, std::int32_t value) {
    SetOnItems(attributeClass, value, true, [&](Story& story, const ParagraphRange& range) {
        story.FillParagraphsWhereOther(attributeClass, range.first, range.count, value);
    });
}

}  // namespace vellix
