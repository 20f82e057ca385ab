// The control data block (kControlViewIID) of a stored widget: the state that a control
// view keeps, then the bytes that the widget's class adds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/ViewTree.h"
#include "vx/Types.h"

namespace vellix {

struct ControlData {
    WidgetID widgetID = 0;
    ResourceID rsrcID = 0;
    PluginID rsrcPluginID = 0;
    std::uint16_t frameBinding = 0;
    double frame[4] = {};  // left, top, right, bottom, in the parent's coordinates
    std::int16_t visibleState = 0;
    std::int16_t enableState = 0;
    std::vector<std::uint8_t> classExtra;
};

// `resourceName` names the view for messages.
ControlData ReadControlData(const WidgetBlock& block, const std::string& resourceName);

}  // namespace vellix
