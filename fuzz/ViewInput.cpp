#include "ViewInput.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vellix::fuzz {
namespace {

constexpr std::size_t kPairSize = 8;

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

ClassParents ViewInput::Parents() const {
    return [this](ClassID widgetClass) -> ClassID {
        const auto found =
            std::find_if(parents.begin(), parents.end(), [&](const auto& pair) { return pair.first == widgetClass; });
        return found == parents.end() ? 0 : found->second;
    };
}

std::optional<ViewInput> DecodeViewInput(std::span<const std::uint8_t> input) {
    if (input.empty()) return std::nullopt;
    const std::size_t count = input[0];
    const auto rest = input.subspan(1);
    if (count > rest.size() / kPairSize) return std::nullopt;
    ViewInput decoded;
    for (std::size_t i = 0; i < count; ++i) {
        const auto pair = rest.subspan(i * kPairSize, kPairSize);
        decoded.parents.emplace_back(ReadU32(pair), ReadU32(pair.subspan(4)));
    }
    decoded.view = rest.subspan(count * kPairSize);
    return decoded;
}

std::vector<std::uint8_t> EncodeViewInput(const ParentTable& parents, std::span<const std::uint8_t> view) {
    if (parents.size() > std::numeric_limits<std::uint8_t>::max()) {
        throw std::length_error("a view fuzz input holds at most 255 parents");
    }
    std::vector<std::uint8_t> out{static_cast<std::uint8_t>(parents.size())};
    for (const auto& [widgetClass, parent] : parents) {
        AppendU32(out, widgetClass);
        AppendU32(out, parent);
    }
    out.insert(out.end(), view.begin(), view.end());
    return out;
}

}  // namespace vellix::fuzz
