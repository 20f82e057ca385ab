#include "text/Document.h"

#include <algorithm>

namespace vellix {

Document::Document(std::string name) : fName(std::move(name)) {}

Document::~Document() {
    if (fListener) fListener->DocumentClosing(*this);
}

ITextSelection::Kind Document::GetSelectionKind() const {
    if (!fParagraphs.empty()) return ITextSelection::Kind::kParagraphs;
    return fStyle >= 0 ? ITextSelection::Kind::kStyle : ITextSelection::Kind::kNothing;
}

void Document::SelectParagraphs(const std::vector<std::int32_t>& indexes) {
    std::vector<std::int32_t> selected;
    selected.reserve(indexes.size());
    std::vector<bool> taken(static_cast<std::size_t>(fStory.CountParagraphs()));
    for (std::int32_t index : indexes) {
        if (index < 0 || index >= fStory.CountParagraphs() || taken[static_cast<std::size_t>(index)]) continue;
        taken[static_cast<std::size_t>(index)] = true;
        selected.push_back(index);
    }
    fParagraphs = std::move(selected);
    fStyle = -1;
    Selected();
}

void Document::SelectStyle(std::int32_t index) {
    fParagraphs.clear();
    fStyle = index >= 0 && index < fStory.CountStyles() ? index : -1;
    Selected();
}

void Document::SelectNothing() {
    fParagraphs.clear();
    fStyle = -1;
    Selected();
}

void Document::Selected() {
    if (fListener) fListener->SelectionChanged(*this);
}

}  // namespace vellix
