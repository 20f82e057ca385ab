/*
 * Holds the child widgets of a panel by reference and keeps each child's parent link in step with
 * the list. Adding a child sets the link; removing it or ending the panel clears the link before
 * the reference is released. FindWidget searches nested panels through their own IPanelChildren.
 */
#include "widgets/PanelChildren.h"

#include <utility>

#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IWidgetParent.h"

namespace vellix {
namespace {
void SetParentOf(IDtUnknown* child, IDtUnknown* parent) {
    InterfacePtr<IWidgetParent> hierarchy(child);
    if (hierarchy) hierarchy->SetParent(parent);
}

// Lets go of a child: it forgets its parent before the reference goes, since it may live on.
void LetGo(InterfacePtr<IDtUnknown> child) { SetParentOf(child.get(), nullptr); }
}  // namespace

PanelChildren::PanelChildren(IDtUnknown* owner) : ImplementationOf(owner) {}

PanelChildren::~PanelChildren() {
    // Take the list first: a child that ends may reach back into its former panel.
    std::vector<InterfacePtr<IDtUnknown>> children = std::move(fChildren);
    fChildren.clear();
    for (InterfacePtr<IDtUnknown>& child : children) LetGo(std::move(child));
}

IDtUnknown* PanelChildren::GetChild(std::int32_t index) {
    if (index < 0 || index >= Length()) return nullptr;
    return fChildren[static_cast<std::size_t>(index)].get();
}

void PanelChildren::AddChild(IDtUnknown* child) {
    InterfacePtr<IDtUnknown> root(child);
    if (!root) return;
    // Stored first and linked second, so the panel already holds its reference when the child
    // learns its parent.
    fChildren.push_back(std::move(root));
    SetParentOf(fChildren.back().get(), GetOwner());
}

void PanelChildren::RemoveChild(std::int32_t index) {
    if (index < 0 || index >= Length()) return;
    // The child leaves the list before it is let go, so code that runs while it ends finds neither
    // it nor an emptied slot. Later children move down by one index.
    InterfacePtr<IDtUnknown> child = std::move(fChildren[static_cast<std::size_t>(index)]);
    fChildren.erase(fChildren.begin() + index);
    LetGo(std::move(child));
}

IDtUnknown* PanelChildren::FindWidget(WidgetID widget) {
    for (const InterfacePtr<IDtUnknown>& child : fChildren) {
        InterfacePtr<IControlView> view(child.get());
        // A child is tested before its own children, and its whole subtree before the next
        // sibling. The pointer returned carries no reference of its own.
        if (view && view->GetWidgetID() == widget) return child.get();
        InterfacePtr<IPanelChildren> grandchildren(child.get());
        if (IDtUnknown* found = grandchildren ? grandchildren->FindWidget(widget) : nullptr) return found;
    }
    return nullptr;
}

}  // namespace vellix
