// The children of a panel widget (kPanelChildrenIID), in stored order. The panel holds one
// reference on each child and is its parent while it holds it.
#pragma once

#include <vector>

#include "vx/ImplementationOf.h"
#include "vx/InterfacePtr.h"
#include "vx/widgets/IPanelChildren.h"

namespace vellix {

class PanelChildren final : public ImplementationOf<IPanelChildren> {
public:
    explicit PanelChildren(IDtUnknown* owner);
    ~PanelChildren();
    PanelChildren(const PanelChildren&) = delete;
    PanelChildren& operator=(const PanelChildren&) = delete;

    std::int32_t Length() override { return static_cast<std::int32_t>(fChildren.size()); }
    IDtUnknown* GetChild(std::int32_t index) override;
    void AddChild(IDtUnknown* child) override;
    void RemoveChild(std::int32_t index) override;
    IDtUnknown* FindWidget(WidgetID widget) override;

private:
    std::vector<InterfacePtr<IDtUnknown>> fChildren;  // root interfaces
};

}  // namespace vellix
