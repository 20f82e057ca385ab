// A view (type 501) read into its tree of widgets, with the control data of every widget
// read as the host reads it to build the widget.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzedResource.h"
#include "ViewInput.h"
#include "resources/ControlData.h"
#include "resources/ViewTree.h"
#include "vx/ids/VellixIDs.h"

namespace {

void ReadControlDataOfTree(const vellix::WidgetNode& widget, const std::string& resourceName) {
    if (const vellix::WidgetBlock* control = widget.FindBlock(kControlViewIID)) {
        vellix::ReadControlData(*control, resourceName);
    }
    for (const vellix::WidgetNode& child : widget.children) ReadControlDataOfTree(child, resourceName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    const auto input = fuzz::DecodeViewInput(std::span<const std::uint8_t>(data, size));
    if (!input) return 0;
    const ResourceEntry entry = fuzz::FuzzedResource(kViewResourceType, input->view.data(), input->view.size());
    try {
        const WidgetNode root = ParseView(entry, fuzz::kFuzzedFileName, input->Parents());
        ReadControlDataOfTree(root, DescribeResource(fuzz::kFuzzedFileName, entry.type, entry.id));
    } catch (const ResourceError&) {
    }
    return 0;
}
