/*
 * Carries selections between the document and the windows, and keeps the windows in a list ordered
 * by use. Of copies the document's selection out and SelectIn puts it back, so several windows can
 * take turns on one document. Find moves the window it returns to the front, which leaves the
 * least recently used at the back, where forgetting starts.
 */
#include "serve/PageWindows.h"

#include <algorithm>
#include <iterator>

namespace vellix {

PageSelection PageSelection::Of(const Document& document) {
    PageSelection selection;
    selection.kind = document.GetSelectionKind();
    if (selection.kind == ITextSelection::Kind::kParagraphs) selection.ranges = document.GetSelectedRanges();
    if (selection.kind == ITextSelection::Kind::kStyle) selection.style = document.GetSelectedStyle();
    return selection;
}

void PageSelection::SelectIn(Document& document) const {
    switch (kind) {
        case ITextSelection::Kind::kParagraphs:
            document.SelectParagraphRanges(ranges);
            return;
        case ITextSelection::Kind::kStyle:
            document.SelectStyle(style);
            return;
        case ITextSelection::Kind::kNothing:
            break;
    }
    document.SelectNothing();
}

bool PageWindows::IsName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameBytes && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

PageWindow& PageWindows::Find(std::string_view name, const PageSelection& selection, std::string_view kept) {
    const auto found = std::find_if(fWindows.begin(), fWindows.end(),
                                    [name](const PageWindow& window) { return window.name == name; });
    if (found != fWindows.end()) {
        // Splicing relinks the node without copying it, so references to the windows stay valid.
        fWindows.splice(fWindows.begin(), fWindows, found);
        return fWindows.front();
    }
    if (fWindows.size() >= kMaxWindows) {
        // Searches from the back for the oldest window that may go; at most two, the nameless one
        // and `kept`, are passed over.
        const auto forgotten = std::find_if(fWindows.rbegin(), fWindows.rend(), [kept](const PageWindow& window) {
            return !window.name.empty() && window.name != kept;
        });
        // A reverse iterator's base() is the element after it, so next() comes first to erase the
        // one found.
        if (forgotten != fWindows.rend()) fWindows.erase(std::next(forgotten).base());
    }
    fWindows.push_front({std::string(name), selection, {}});
    return fWindows.front();
}

void PageWindows::StartAllOn(const PageSelection& selection) {
    for (PageWindow& window : fWindows) {
        window.selection = selection;
        window.widgetsSent.clear();
    }
}

}  // namespace vellix
