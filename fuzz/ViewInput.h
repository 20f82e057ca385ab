// The input of the view fuzz target: a table of class parents, then the bytes of a view.
// Real views name the plug-in's own widget classes, which the reader knows only through
// their parents; carrying the table in the input lets the fuzzer vary the chains of
// parents as well. The table is a count byte, then that many pairs of 32-bit
// little-endian class IDs (class, parent).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "resources/WidgetLayout.h"
#include "vx/Types.h"

namespace vellix::fuzz {

using ParentTable = std::vector<std::pair<ClassID, ClassID>>;

struct ViewInput {
    ParentTable parents;
    std::span<const std::uint8_t> view;  // points into the input

    // Looks classes up in `parents`; the result refers to this input.
    ClassParents Parents() const;
};

// Nothing when the input is too short for its table.
std::optional<ViewInput> DecodeViewInput(std::span<const std::uint8_t> input);

// Throws std::length_error for more than 255 parents.
std::vector<std::uint8_t> EncodeViewInput(const ParentTable& parents, std::span<const std::uint8_t> view);

}  // namespace vellix::fuzz
