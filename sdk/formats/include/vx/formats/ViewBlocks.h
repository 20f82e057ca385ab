// The blocks of a stored widget in a view (type 501): a 4-byte tag, the ID of the interface
// whose implementation reads and writes the data, then the data. Blocks carry no length of
// their own, so the layout of each block's data, listed here by tag, is what tells a
// reader where the block ends; the control data adds the bytes that the widget's class
// stores after it. A child widget has a length field of 8 times the bytes that follow it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vx::formats {

// One part of a block's data, in stored order.
struct BlockPart {
    enum class Kind {
        kFixed,             // `size` bytes
        kStoredString,      // marker (4), byte count (2), text
        kStoredStringList,  // count (4), then that many stored strings
        kChildList,         // count (4), then that many child widget objects
    };
    Kind kind = Kind::kFixed;
    std::size_t size = 0;  // for kFixed
};

struct ViewBlock {
    std::uint32_t tag = 0;
    std::string_view name;  // "control data", "text", ...: for messages and listings
    std::vector<BlockPart> parts;
    // The widget's class stores bytes of its own after these parts (the control data).
    bool classExtra = false;
};

// The control data without any class's extra data: widget ID, resource ID, resource
// plug-in ID, frame binding, four frame doubles, visible and enable state.
inline constexpr std::size_t kControlDataSize = 4 + 4 + 4 + 2 + 4 * 8 + 2 + 2;
// A child widget's length field counts the bits of the bytes that follow it.
inline constexpr std::size_t kChildLengthFieldSize = 4;
inline constexpr std::uint32_t kBitsPerByte = 8;

// Every block tag that views store, with its layout.
std::span<const ViewBlock> ViewBlocks();
// The block of `tag`, or null for a tag that views do not store.
const ViewBlock* FindViewBlock(std::uint32_t tag);
// The size of the block's data when every part has a fixed size (for the control data,
// without its class's extra bytes); nothing when a part's size follows from the data.
std::optional<std::size_t> FixedDataSize(const ViewBlock& block);

}  // namespace vx::formats
