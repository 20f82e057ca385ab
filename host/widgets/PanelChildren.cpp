#include "widgets/PanelChildren.h"

#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IWidgetParent.h"

namespace vellix {
namespace {
void SetParentOf(IDtUnknown* child, IDtUnknown* parent) {
    InterfacePtr<IWidgetParent> hierarchy(child, kWidgetParentIID);
    if (hierarchy) hierarchy->SetParent(parent);
}

// Lets go of a child: it forgets its parent before the reference goes, since it may live on.
void LetGo(IDtUnknown* child) {
    SetParentOf(child, nullptr);
    child->Release();
}
}  // namespace

PanelChildren::PanelChildren(IDtUnknown* owner) : ImplementationOf(owner) {}

PanelChildren::~PanelChildren() {
    // Take the list first: a child that ends may reach back into its former panel.
    std::vector<IDtUnknown*> children = std::move(fChildren);
    fChildren.clear();
    for (IDtUnknown* child : children) LetGo(child);
}

IDtUnknown* PanelChildren::GetChild(std::int32_t index) {
    if (index < 0 || index >= Length()) return nullptr;
    return fChildren[static_cast<std::size_t>(index)];
}

void PanelChildren::AddChild(IDtUnknown* child) {
    IDtUnknown* root = child ? child->QueryInterface(kRootIID) : nullptr;
    if (!root) return;
    fChildren.push_back(root);
    SetParentOf(root, GetOwner());
}

void PanelChildren::RemoveChild(std::int32_t index) {
    if (index < 0 || index >= Length()) return;
    IDtUnknown* child = fChildren[static_cast<std::size_t>(index)];
    fChildren.erase(fChildren.begin() + index);
    LetGo(child);
}

IDtUnknown* PanelChildren::FindWidget(WidgetID widget) {
    for (IDtUnknown* child : fChildren) {
        InterfacePtr<IControlView> view(child, kControlViewIID);
        if (view && view->GetWidgetID() == widget) return child;
        InterfacePtr<IPanelChildren> grandchildren(child, kPanelChildrenIID);
        if (IDtUnknown* found = grandchildren ? grandchildren->FindWidget(widget) : nullptr) return found;
    }
    return nullptr;
}

}  // namespace vellix
