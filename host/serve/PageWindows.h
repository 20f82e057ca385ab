// The browser windows that show the page of one story. Each has a selection of its own, which
// the session's document takes while the window's requests run, and is sent the panel's
// widgets only when they differ from what it was sent last. A window is named by the page
// (a header of each request); a request that names none is the window of clients that know
// of no windows, such as a script. The least recently used window past the limit is
// forgotten: if it comes back it starts again as a new window does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "text/Document.h"

namespace vellix {

// What a window has selected, as the document holds it.
struct PageSelection {
    ITextSelection::Kind kind = ITextSelection::Kind::kNothing;
    std::vector<ParagraphRange> ranges;  // in the order selected
    std::int32_t style = -1;

    static PageSelection Of(const Document& document);
    // Selects it in the document, which tells its listener (the panel shows it).
    void SelectIn(Document& document) const;
};

struct PageWindow {
    std::string name;
    PageSelection selection;
    std::string widgetsSent;  // the view and widgets as last sent; empty before the first
};

class PageWindows {
public:
    static constexpr std::size_t kMaxWindows = 64;
    static constexpr std::size_t kMaxNameBytes = 64;

    // 1 to 64 letters, digits, '-' and '_'.
    static bool IsName(std::string_view name);

    // The window of that name, made with `selection` when it is new (or was forgotten). The
    // window `kept` is never forgotten, nor is the one of no name.
    PageWindow& Find(std::string_view name, const PageSelection& selection, std::string_view kept);
    // Every window starts again on `selection` and is sent its widgets anew: the session took
    // another story.
    void StartAllOn(const PageSelection& selection);

private:
    std::list<PageWindow> fWindows;  // the most recently used first
};

}  // namespace vellix
