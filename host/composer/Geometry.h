// The shape that a story flows through: every page has the same frames, one below the
// other, each frame a row of columns of the same number of lines, and text is set
// monospace in lines of a fixed number of characters.
#pragma once

#include <vector>

namespace vellix::composer {

struct Geometry {
    std::vector<int> frameColumns;  // the number of columns of each frame of a page, top frame first
    int linesPerColumn = 0;
    int charactersPerLine = 0;
};

// Bounds that keep every derived count and drawing size small and positive.
inline constexpr int kMaxFrames = 16;
inline constexpr int kMaxColumnsPerFrame = 16;
inline constexpr int kMaxLinesPerColumn = 1000;
inline constexpr int kMaxCharactersPerLine = 1000;

// Pages of two frames, the first of two columns and the second of one, with columns short
// enough that a dozen short paragraphs cross every kind of break.
Geometry DefaultGeometry();

// Throws std::invalid_argument naming the first value out of bounds.
void ValidateGeometry(const Geometry& geometry);

int ColumnsPerPage(const Geometry& geometry);

}  // namespace vellix::composer
