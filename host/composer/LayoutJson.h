// A layout as one JSON object on one line: {"breaks": [{"at", "causes": [{"paragraph",
// "rule"}], "linesMoved"}], "emptyPages": [{"page", "paragraph"}], "geometry", "pages",
// "paragraphs": [{"first", "index", "last", "lines"}], "violations": [{"at", "message",
// "paragraph", "rule"}]}, where a place is {"column", "frame", "line", "page"}, all counted
// from 1. It is written an item at a time while the layout is composed, so that no tree of
// the whole layout is built; the lists after the breaks wait in a TextSpool.
#pragma once

#include <ostream>
#include <string>

#include "composer/Composer.h"
#include "composer/IncrementalLayout.h"
#include "composer/TextSpool.h"

namespace vellix::composer {

class LayoutJsonWriter final : public LayoutSink {
public:
    explicit LayoutJsonWriter(std::ostream& out) : fOut(out) {}

    void Begin(const Geometry& geometry, std::size_t paragraphs) override;
    void Take(LayoutPart& part) override;
    void End() override;

private:
    std::ostream& fOut;
    Geometry fGeometry;
    std::size_t fPages = 1;
    bool fNoBreaks = true;
    TextSpool fEmptyPages;  // items of each list, made and written one at a time
    TextSpool fParagraphs;
    TextSpool fViolations;
};

void WriteLayoutJson(std::ostream& out, const Layout& layout);

// One page of a kept layout, for a front end that draws pages as they come into view:
// {"page", "lines": [[frame, column, line, paragraph, "text"], ...], "breaks": [...],
// "violations": [...], "empty": {"paragraph"} or null}, the breaks and violations as above.
void AppendPageJson(std::string& out, const PageContent& page);

}  // namespace vellix::composer
