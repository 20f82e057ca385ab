/*
 * Holds a fixed table that maps a block's tag to a label and the parts of its data, with a lookup
 * by tag and a size calculation over the parts. The table is built on the first call and kept
 * until the program exits, so spans and pointers into it stay valid.
 */
#include "vx/formats/ViewBlocks.h"

#include <algorithm>

#include "vx/ids/VellixIDs.h"

namespace vx::formats {
namespace {
using Kind = BlockPart::Kind;
}  // namespace

std::span<const ViewBlock> ViewBlocks() {
    static const std::vector<ViewBlock> blocks = {
        {kSourceRecordIID, "source record", {{Kind::kStoredString}, {Kind::kFixed, 4}}},
        {kControlViewIID, "control data", {{Kind::kFixed, kControlDataSize}}, true},
        {kTextValueIID, "text", {{Kind::kStoredString}}},
        {kCancelButtonDataIID, "cancel-button data", {{Kind::kFixed, 4}}},
        {kPanelChildrenIID, "child list", {{Kind::kChildList}}},
        {kButtonKindIID, "button kind", {{Kind::kFixed, 2}}},
        {kEditBoxDataIID, "edit-box data", {{Kind::kFixed, 4 + 2 * 8 + 6}}},
        {kGroupTitleIID, "group title", {{Kind::kFixed, 4}}},
        {kStringListIID, "entry list", {{Kind::kStoredStringList}}},
        {kNumericValidationIID, "range", {{Kind::kFixed, 4 + 2 * 8}}},
        {kLabelTargetIID, "label target", {{Kind::kFixed, 4}}},
    };
    return blocks;
}

const ViewBlock* FindViewBlock(std::uint32_t tag) {
    const auto blocks = ViewBlocks();
    const auto found = std::find_if(blocks.begin(), blocks.end(), [&](const ViewBlock& b) { return b.tag == tag; });
    return found == blocks.end() ? nullptr : &*found;
}

// One part that is not fixed leaves the whole size unknown, whatever was added up before it. The
// edit-box block gives 4 + 16 + 6 = 26, the text block no value.
std::optional<std::size_t> FixedDataSize(const ViewBlock& block) {
    std::size_t size = 0;
    for (const BlockPart& part : block.parts) {
        if (part.kind != Kind::kFixed) return std::nullopt;
        size += part.size;
    }
    return size;
}

}  // namespace vx::formats
