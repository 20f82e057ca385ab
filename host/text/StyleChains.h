// The chains of `basedOn` that a story's styles make: each style is based on at most one
// other, so they form chains, which must neither come back to a style they passed nor hold
// more than kMaxStyleChain styles. Both are found in one walk of every chain, each style
// passed once, so that a story of many styles opens in time linear in them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vellix {

// The most styles a chain holds, from a style through every style it is based on: far more
// than a person builds, and few enough that a setting's way along a chain is short.
inline constexpr std::size_t kMaxStyleChain = 100;

struct StyleChainFault {
    enum class Kind : std::uint8_t { kLoop, kTooLong } kind;
    std::size_t style;  // the first style, in the story's order, whose chain is at fault
};

// `bases[i]` is the code of style i's base: 0 for none, 1 + the base's index otherwise,
// each within the styles. A loop is told before a chain too long.
std::optional<StyleChainFault> FindStyleChainFault(std::span<const std::uint32_t> bases);

}  // namespace vellix
