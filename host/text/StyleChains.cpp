#include "text/StyleChains.h"

#include <vector>

namespace vellix {

std::optional<StyleChainFault> FindStyleChainFault(std::span<const std::uint32_t> bases) {
    // A style's length is the number of styles from it to the end of its chain; kOnWalk while
    // the walk that reached it is under way, kInLoop once it is found to lead into a loop.
    constexpr std::uint32_t kUnknown = 0;
    constexpr std::uint32_t kOnWalk = 0xFFFFFFFEu;
    constexpr std::uint32_t kInLoop = 0xFFFFFFFFu;
    std::vector<std::uint32_t> lengths(bases.size(), kUnknown);
    std::vector<std::size_t> walk;
    std::optional<std::size_t> firstInLoop;
    std::optional<std::size_t> firstTooLong;
    for (std::size_t start = 0; start < bases.size(); ++start) {
        std::size_t along = start;
        walk.clear();
        while (lengths[along] == kUnknown) {
            lengths[along] = kOnWalk;
            walk.push_back(along);
            if (bases[along] == 0) break;
            along = bases[along] - 1;
        }
        std::uint32_t length = 0;
        if (lengths[along] == kOnWalk && bases[along] != 0) {
            // The walk came back to `along`: every style from it on lies in the loop, and
            // those before it lead into it. Only styles in a loop are based on themselves.
            for (auto in = walk.rbegin(); in != walk.rend(); ++in) {
                if (!firstInLoop || *in < *firstInLoop) firstInLoop = *in;
                if (*in == along) break;
            }
            length = kInLoop;
        } else if (lengths[along] != kOnWalk) {
            length = lengths[along];
        }
        for (auto in = walk.rbegin(); in != walk.rend(); ++in) {
            if (length != kInLoop) ++length;
            lengths[*in] = length;
            if (length != kInLoop && length > kMaxStyleChain && (!firstTooLong || *in < *firstTooLong)) {
                firstTooLong = *in;
            }
        }
    }
    if (firstInLoop) return StyleChainFault{StyleChainFault::Kind::kLoop, *firstInLoop};
    if (firstTooLong) return StyleChainFault{StyleChainFault::Kind::kTooLong, *firstTooLong};
    return std::nullopt;
}

}  // namespace vellix
