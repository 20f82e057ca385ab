/*
 * Supplies a default page shape, rejects shapes out of bounds, and counts a page's columns.
 * Validation comes before the flow is built, because the flow divides column numbers by that
 * count.
 */
#include "composer/Geometry.h"

#include <numeric>
#include <stdexcept>
#include <string>

namespace vellix::composer {
namespace {

void CheckRange(const std::string& what, int value, int low, int high) {
    if (value < low || value > high) {
        throw std::invalid_argument("geometry: " + what + " is " + std::to_string(value) + "; expected " +
                                    std::to_string(low) + " to " + std::to_string(high));
    }
}

}  // namespace

// Three columns of 8 lines by 28 characters: 672 characters a page.
Geometry DefaultGeometry() { return Geometry{{2, 1}, 8, 28}; }

void ValidateGeometry(const Geometry& geometry) {
    const std::size_t frames = geometry.frameColumns.size();
    if (frames < 1 || frames > kMaxFrames) {
        throw std::invalid_argument("geometry: the number of frames is " + std::to_string(frames) + "; expected 1 to " +
                                    std::to_string(kMaxFrames));
    }
    for (std::size_t frame = 0; frame < frames; ++frame) {
        CheckRange("the number of columns of frame " + std::to_string(frame + 1), geometry.frameColumns[frame], 1,
                   kMaxColumnsPerFrame);
    }
    CheckRange("lines per column", geometry.linesPerColumn, 1, kMaxLinesPerColumn);
    CheckRange("characters per line", geometry.charactersPerLine, 1, kMaxCharactersPerLine);
    // The checks above cap this product at 16 * 16 * 1000 * 1000 = 256,000,000, which fits even a
    // 32-bit long. Values that pass singly can still fail together: one column of 1000 by 1000
    // exceeds 262,144.
    const long page = CharactersPerPage(geometry.frameColumns, geometry.linesPerColumn, geometry.charactersPerLine);
    if (page > kMaxCharactersPerPage) {
        throw std::invalid_argument("geometry: a page holds " + std::to_string(page) +
                                    " characters; expected at most " + std::to_string(kMaxCharactersPerPage));
    }
}

// {2, 1} gives 3; an empty list gives 0, which validation rejects.
int ColumnsPerPage(const Geometry& geometry) {
    return std::accumulate(geometry.frameColumns.begin(), geometry.frameColumns.end(), 0);
}

}  // namespace vellix::composer
