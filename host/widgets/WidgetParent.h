// A widget's place in the hierarchy (kWidgetParentIID). The parent is not referenced: the
// parent holds its children, and clears their parent when it lets them go.
#pragma once

#include "vx/ImplementationOf.h"
#include "vx/widgets/IWidgetParent.h"

namespace vellix {

class WidgetParent final : public ImplementationOf<IWidgetParent> {
public:
    explicit WidgetParent(IDtUnknown* owner);

    // Looks at the ancestors only, never at the widget itself.
    IDtUnknown* QueryParentFor(const InterfaceID& iid) override;
    IDtUnknown* GetParent() override { return fParent; }
    void SetParent(IDtUnknown* parent) override { fParent = parent; }

private:
    IDtUnknown* fParent = nullptr;
};

}  // namespace vellix
