/*
 * Joins the parts of a layout, in the order they are taken, into one Layout. Lines are copied
 * because a LineView only views its text, while the other lists are moved out of the part, whose
 * items should not be read afterwards.
 */
#include "composer/LayoutCollector.h"

#include <iterator>

namespace vellix::composer {
namespace {

template <typename Item>
void MoveAppend(std::vector<Item>& to, std::vector<Item>& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

void LayoutCollector::Begin(const Geometry& geometry, std::size_t paragraphs) {
    fLayout.geometry = geometry;
    fLayout.paragraphs.reserve(paragraphs);
}

void LayoutCollector::Take(LayoutPart& part) {
    fLayout.pages = part.lastPage;
    if (fCopyLines) {
        for (const LineView& line : part.lines) {
            fLayout.lines.push_back({line.at, line.paragraph, std::string(line.text)});
        }
    }
    MoveAppend(fLayout.paragraphs, part.paragraphs);
    MoveAppend(fLayout.breaks, part.breaks);
    MoveAppend(fLayout.emptyPages, part.emptyPages);
    MoveAppend(fLayout.violations, part.violations);
}

// Replaces whatever lines Take copied, so it suits a collector made without copyLines.
Layout LayoutCollector::TakeLayout(std::vector<PlacedLine> lines) {
    fLayout.lines = std::move(lines);
    return TakeLayout();
}

}  // namespace vellix::composer
