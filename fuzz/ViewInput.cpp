/*
 * Converts between one flat fuzz input and its two parts, a table of class parents and the bytes
 * of a view. Decoding copies the pairs but leaves the view as a span, so the input bytes must
 * outlive the result. Encoding writes the same layout back, and the count byte sets the limit on
 * pairs.
 */
#include "ViewInput.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "vx/formats/ByteReader.h"
#include "vx/formats/ByteWriter.h"

namespace vellix::fuzz {
namespace {

constexpr std::size_t kPairSize = 8;

}  // namespace

ClassParents ViewInput::Parents() const {
    return [this](ClassID widgetClass) -> ClassID {
        const auto found =
            std::find_if(parents.begin(), parents.end(), [&](const auto& pair) { return pair.first == widgetClass; });
        // A class missing from the table gets parent 0; if a class is listed twice, the first pair
        // wins.
        return found == parents.end() ? 0 : found->second;
    };
}

std::optional<ViewInput> DecodeViewInput(std::span<const std::uint8_t> input) {
    if (input.empty()) return std::nullopt;
    const std::size_t count = input[0];
    const auto rest = input.subspan(1);
    // Keeps both subspan calls below in range: with 20 bytes left, 20 / 8 gives 2, so a count of 3
    // is refused.
    if (count > rest.size() / kPairSize) return std::nullopt;
    ViewInput decoded;
    vx::formats::ByteReader table(rest.subspan(0, count * kPairSize), "the parent table", 1);
    for (std::size_t i = 0; i < count; ++i) {
        const ClassID widgetClass = table.U32("a class");
        // The class is read in its own statement because the evaluation order of two reads in one
        // argument list is unspecified.
        decoded.parents.emplace_back(widgetClass, table.U32("its parent"));
    }
    decoded.view = rest.subspan(count * kPairSize);
    return decoded;
}

std::vector<std::uint8_t> EncodeViewInput(const ParentTable& parents, std::span<const std::uint8_t> view) {
    if (parents.size() > std::numeric_limits<std::uint8_t>::max()) {
        throw std::length_error("a view fuzz input holds at most 255 parents");
    }
    vx::formats::ByteWriter out;
    out.U8(static_cast<std::uint8_t>(parents.size()));
    for (const auto& [widgetClass, parent] : parents) {
        out.U32(widgetClass);
        out.U32(parent);
    }
    out.Bytes(view);
    return out.Take();
}

}  // namespace vellix::fuzz
