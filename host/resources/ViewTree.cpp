/*
 * Parses a view resource into a tree of widgets, each a class ID followed by tagged blocks. Blocks
 * carry no length of their own, so the layout for the widget's class and the tag tells where one
 * ends. ReadWidget, ReadBlock and ReadChildList call one another to follow nested children, with a
 * depth limit and with a reader confined to each child's bytes. What doesn't fit makes the reader
 * fail with the offset and a description of the widget.
 */
#include "resources/ViewTree.h"

#include <algorithm>
#include <utility>

#include "resources/Hex.h"
#include "resources/ResourceStore.h"
#include "resources/WidgetLayout.h"
#include "vx/formats/ByteReader.h"
#include "vx/formats/StoredString.h"
#include "vx/formats/ViewBlocks.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {

using vx::formats::ByteReader;
namespace {

// Far deeper than any real view; keeps a malformed one from recursing without end.
constexpr int kMaxWidgetDepth = 32;
// Lets ReadChildList refuse an impossible child count before it reads the first child.
constexpr std::size_t kSmallestChild = vx::formats::kChildLengthFieldSize + 4;  // and the class ID

// The ID is known once the control view block has been read, so messages about earlier blocks give
// the class alone.
std::string Describe(const WidgetNode& widget) {
    std::string text = "widget of class " + Hex(widget.widgetClass);
    if (widget.widgetID) text += " ID " + Hex(*widget.widgetID);
    return text;
}

void ExpectCount(const ByteReader& reader, std::uint32_t count, std::size_t smallest, const std::string& what) {
    reader.ExpectRoom(count, smallest,
                      std::to_string(count) + " " + what + " of at least " + std::to_string(smallest) + " bytes");
}

// Declared ahead because ReadChildList calls it, while its own definition needs ReadBlock, which
// calls ReadChildList.
WidgetNode ReadWidget(ByteReader& reader, int depth, const ClassParents& parents);

void ReadChildList(ByteReader& reader, WidgetNode& parent, int depth, const ClassParents& parents) {
    const std::uint32_t count = reader.U32("the child count of the " + Describe(parent));
    ExpectCount(reader, count, kSmallestChild, "children of the " + Describe(parent));
    for (std::uint32_t i = 1; i <= count; ++i) {
        const std::string child = "child " + std::to_string(i) + " of the " + Describe(parent);
        // Kept so that a bad length is reported at its own field and not at the position after it.
        const std::size_t lengthOffset = reader.Offset();
        const std::uint32_t bits = reader.U32("the length field of " + child);
        if (bits % vx::formats::kBitsPerByte != 0) {
            reader.FailAt(lengthOffset,
                          child + ": expected a length in bits, a multiple of 8, found " + std::to_string(bits));
        }
        // Lengths are stored in bits: 96 gives 12 bytes, while 100 was refused above because it
        // leaves a remainder of 4.
        const std::size_t bytes = bits / vx::formats::kBitsPerByte;
        if (bytes > reader.Remaining()) {
            reader.FailAt(lengthOffset, child + ": its length of " + std::to_string(bytes) +
                                            " bytes runs past its parent's data, " +
                                            std::to_string(reader.Remaining()) + " bytes remain");
        }
        // The child has to get a reader limited to its own bytes, because ReadWidget goes on until
        // its reader is empty. With the parent's reader it would take the next sibling for more
        // blocks.
        ByteReader childReader = reader.Sub(bytes, child);
        parent.children.push_back(ReadWidget(childReader, depth + 1, parents));
    }
}

// Works in two passes: a copy of the reader walks the layout's parts to find where the block ends,
// then the real reader takes the whole range as the block's data.
void ReadBlock(ByteReader& reader, WidgetNode& widget, int depth, const ClassParents& parents) {
    WidgetBlock block;
    block.offset = reader.Offset();
    block.tag = reader.U32("a block tag of the " + Describe(widget));
    // The class is part of the lookup, so a known tag can still be refused in a widget whose class
    // has no layout for it.
    const auto layout = FindBlockLayout(widget.widgetClass, block.tag, parents);
    if (!layout) {
        reader.FailAt(block.offset, "unknown block tag " + Hex(block.tag) + " for the " + Describe(widget));
    }
    const std::string what = std::string(BlockName(block.tag)) + " of the " + Describe(widget);
    const std::size_t dataOffset = reader.Offset();
    // Read through a copy, so that the data can be taken whole once its end is known.
    ByteReader data = reader;
    for (const BlockPart& part : layout->parts) {
        switch (part.kind) {
            case BlockPart::Kind::kFixed:
                data.Bytes(part.size, what);
                break;
            case BlockPart::Kind::kStoredString:
                data.StoredString(what);
                break;
            case BlockPart::Kind::kStoredStringList: {
                const std::uint32_t count = data.U32("the entry count of the " + what);
                ExpectCount(data, count, vx::formats::kStoredStringHeaderSize, "entries of the " + what);
                for (std::uint32_t i = 1; i <= count; ++i) {
                    data.StoredString("entry " + std::to_string(i) + " of " + what);
                }
                break;
            }
            case BlockPart::Kind::kChildList:
                // The children are added to the widget as nodes, and their bytes also remain
                // within this block's data.
                ReadChildList(data, widget, depth, parents);
                break;
        }
    }
    // With the data starting at 24 and the copy stopped at 40, this takes 16 bytes and leaves the
    // real reader at 40, where the next tag begins.
    const auto bytes = reader.Bytes(data.Offset() - dataOffset, what);
    block.data.assign(bytes.begin(), bytes.end());
    // The widget ID is the first 32-bit value of the control view's data. It is taken before the
    // block is moved away on the next statement.
    if (block.tag == kControlViewIID) widget.widgetID = ByteReader(block.data, reader.Name()).U32("the widget ID");
    widget.blocks.push_back(std::move(block));
}

WidgetNode ReadWidget(ByteReader& reader, int depth, const ClassParents& parents) {
    WidgetNode widget;
    widget.offset = reader.Offset();
    // Tested before anything is read. The root has depth 1, so 32 levels are accepted and the 33rd
    // fails.
    if (depth > kMaxWidgetDepth) reader.Fail("widgets nested more than " + std::to_string(kMaxWidgetDepth) + " deep");
    widget.widgetClass = reader.U32("the widget class ID");
    // A class for which no blocks are known can't be parsed, so it is reported here at the class
    // ID and not later at some tag.
    if (BlocksOfClass(widget.widgetClass, parents).empty()) {
        reader.FailAt(widget.offset, "unknown widget class " + Hex(widget.widgetClass));
    }
    while (reader.Remaining() > 0) ReadBlock(reader, widget, depth, parents);
    return widget;
}

}  // namespace

// Returns the first block with the tag, in stored order. The pointer leads into the widget's own
// vector and goes stale when blocks are added or the widget is destroyed.
const WidgetBlock* WidgetNode::FindBlock(InterfaceID tag) const {
    const auto found = std::find_if(blocks.begin(), blocks.end(), [&](const WidgetBlock& b) { return b.tag == tag; });
    return found == blocks.end() ? nullptr : &*found;
}

// The root widget takes the entire resource. No separate check for trailing bytes is needed, since
// ReadWidget would read them as another block.
WidgetNode ParseView(const ResourceEntry& entry, const std::string& fileName, const ClassParents& parents) {
    ByteReader reader(entry.data, DescribeResource(fileName, entry.type, entry.id));
    return ReadWidget(reader, 1, parents);
}

}  // namespace vellix
