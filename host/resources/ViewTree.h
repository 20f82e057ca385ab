// Type 501: a view read into a generic tree of widgets and their raw blocks, for tools and
// tests. The root is a class ID and blocks up to the end of the resource; a child widget
// has a length field (8 times the bytes that follow it), its class ID and blocks that use
// up exactly that length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resources/ResourceStore.h"
#include "resources/WidgetLayout.h"
#include "vx/Types.h"

namespace vellix {

struct WidgetBlock {
    InterfaceID tag = 0;
    std::size_t offset = 0;          // of the tag, from the start of the resource
    std::vector<std::uint8_t> data;  // after the tag; a child list's data holds its children
};

struct WidgetNode {
    ClassID widgetClass = 0;
    std::size_t offset = 0;            // of the class ID
    std::optional<WidgetID> widgetID;  // from the control data, if the widget has one
    std::vector<WidgetBlock> blocks;   // in stored order
    std::vector<WidgetNode> children;  // from the child list, in stored order

    const WidgetBlock* FindBlock(InterfaceID tag) const;
};

// `parents` leads a plug-in's widget class to the Vellix or Scrivel class whose blocks it stores.
WidgetNode ParseView(const ResourceEntry& entry, const std::string& fileName, const ClassParents& parents = {});

}  // namespace vellix
