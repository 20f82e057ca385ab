/*
 * Decodes a control view's block front to back in stored order, and hands on whatever follows the
 * fixed fields undecoded.
 */
#include "resources/ControlData.h"

#include "vx/formats/ByteReader.h"

namespace vellix {

using vx::formats::ByteReader;

ControlData ReadControlData(const WidgetBlock& block, const std::string& resourceName) {
    ByteReader reader(block.data, resourceName, block.offset + 4);
    ControlData data;
    data.widgetID = reader.U32("the widget ID");
    data.rsrcID = reader.U32("the resource ID");
    data.rsrcPluginID = reader.I32("the resource plug-in ID");
    data.frameBinding = reader.U16("the frame binding");
    for (double& edge : data.frame) edge = reader.Double("the frame");
    // Read unsigned, then reinterpreted as signed: 0xFFFF becomes -1.
    data.visibleState = static_cast<std::int16_t>(reader.U16("the visible state"));
    data.enableState = static_cast<std::int16_t>(reader.U16("the enable state"));
    // The extra data has no stored length: it is all that remains, possibly nothing.
    const auto extra = reader.Bytes(reader.Remaining(), "the class's extra data");
    data.classExtra.assign(extra.begin(), extra.end());
    return data;
}

}  // namespace vellix
