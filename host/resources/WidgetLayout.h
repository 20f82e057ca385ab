// How the widgets of a view are stored: which blocks each widget class has, and how the
// data of each block is laid out (the format layer's table of blocks, with the class's
// extra control data). Blocks carry no length of their own, so whoever reads a view, the
// generic tree reader or a widget reading its own blocks from a stream, needs this table
// to know where a block ends.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "vx/Types.h"
#include "vx/formats/ViewBlocks.h"

namespace vellix {

using vx::formats::BlockPart;
using vx::formats::kControlDataSize;

struct BlockLayout {
    InterfaceID tag = 0;
    std::vector<BlockPart> parts;
};

// The parent of a class (0 for none). A plug-in's widget class stores its blocks as the
// Vellix or Scrivel class it derives from.
using ClassParents = std::function<ClassID(ClassID)>;

// The blocks that a widget of `widgetClass` stores, in stored order; empty for a class
// whose layout is unknown (itself and through its parents).
std::span<const InterfaceID> BlocksOfClass(ClassID widgetClass, const ClassParents& parents = {});

// The layout of the data of block `tag` in a widget of `widgetClass`, or nothing when the
// class has no such block.
std::optional<BlockLayout> FindBlockLayout(ClassID widgetClass, InterfaceID tag, const ClassParents& parents = {});

// "control data", "text", ...: the name of a block tag for messages and dumps.
std::string_view BlockName(InterfaceID tag);

}  // namespace vellix
