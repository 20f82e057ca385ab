/*
 * Finds the nearest enclosing widget that offers an interface by climbing the parent links until
 * one does or the chain ends.
 */
#include "widgets/WidgetParent.h"

#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {

WidgetParent::WidgetParent(IDtUnknown* owner) : ImplementationOf(owner) {}

IDtUnknown* WidgetParent::QueryParentFor(const InterfaceID& iid) {
    const InterfaceID wanted = iid;
    InterfacePtr<IDtUnknown> ancestor(fParent);
    while (ancestor) {
        // The reference taken here passes to the caller, which has to adopt or release it.
        if (IDtUnknown* found = ancestor->QueryInterface(wanted)) return found;
        InterfacePtr<IWidgetParent> hierarchy(ancestor.get());
        ancestor = hierarchy ? InterfacePtr<IDtUnknown>(hierarchy->GetParent()) : InterfacePtr<IDtUnknown>();
    }
    return nullptr;
}

}  // namespace vellix
