// The shape that a story flows through: every page has the same frames, one below the
// other, each frame a row of columns of the same number of lines, and text is set
// monospace in lines of a fixed number of characters.
#pragma once

#include <numeric>
#include <vector>

namespace vellix::composer {

struct Geometry {
    std::vector<int> frameColumns;  // the number of columns of each frame of a page, top frame first
    int linesPerColumn = 0;
    int charactersPerLine = 0;
    friend bool operator==(const Geometry&, const Geometry&) = default;
};

// Bounds that keep every derived count and drawing size small and positive.
inline constexpr int kMaxFrames = 16;
inline constexpr int kMaxColumnsPerFrame = 16;
inline constexpr int kMaxLinesPerColumn = 1000;
inline constexpr int kMaxCharactersPerLine = 1000;
// The characters of all columns of a page together: a layout is drawn a page at a time,
// and this keeps a page's drawing small whatever the values above are.
inline constexpr long kMaxCharactersPerPage = 1L << 18;

// Columns per page times lines per column times characters per line; the story reader
// checks a story's geometry by it too.
inline long CharactersPerPage(const std::vector<int>& frameColumns, int linesPerColumn, int charactersPerLine) {
    return std::accumulate(frameColumns.begin(), frameColumns.end(), 0L) * linesPerColumn * charactersPerLine;
}

// Pages of two frames, the first of two columns and the second of one, with columns short
// enough that a dozen short paragraphs cross every kind of break.
Geometry DefaultGeometry();

// Throws std::invalid_argument naming the first value out of bounds.
void ValidateGeometry(const Geometry& geometry);

int ColumnsPerPage(const Geometry& geometry);

}  // namespace vellix::composer
