/*
 * Walks a widget tree by recursion, with one walker serving three uses that differ only in the
 * function they pass. That function's result steers the walk: true stops it at once, false lets it
 * go on.
 */
#include "scrivel/WidgetTree.h"

#include <algorithm>

#include "vx/InterfacePtr.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IAttributeObserverData.h"
#include "vx/widgets/IPanelChildren.h"

namespace scrivel {
namespace {
// Calls `visit` with every widget of the tree until it returns true; true when it did.
template <typename Visit>
bool VisitTree(IDtUnknown* widget, Visit& visit) {
    if (!widget) return false;
    // A widget is visited before its children, so a search finds a parent ahead of its
    // descendants.
    if (visit(widget)) return true;
    InterfacePtr<IPanelChildren> children(widget);
    for (std::int32_t index = 0; children && index < children->Length(); ++index) {
        if (VisitTree(children->GetChild(index), visit)) return true;
    }
    return false;
}
}  // namespace

IDtUnknown* QueryTreeFor(IDtUnknown* root, InterfaceID iid) {
    IDtUnknown* found = nullptr;
    auto find = [&](IDtUnknown* widget) {
        // The reference from the query is kept raw, because it passes to the caller.
        found = widget->QueryInterface(iid);
        return found != nullptr;
    };
    VisitTree(root, find);
    return found;
}

std::vector<ClassID> ObservedAttributeClasses(IDtUnknown* root) {
    std::vector<ClassID> classes;
    auto collect = [&](IDtUnknown* widget) {
        InterfacePtr<IAttributeObserverData> setup(widget);
        const ClassID attributeClass = setup ? setup->GetAttributeClass() : kInvalidClass;
        // A widget without setup data counts as kInvalidClass and is skipped here too. Classes 7,
        // 9, 7 give 7, 9.
        if (attributeClass != kInvalidClass &&
            std::find(classes.begin(), classes.end(), attributeClass) == classes.end()) {
            classes.push_back(attributeClass);
        }
        // False even after a find, so that the whole tree is collected.
        return false;
    };
    VisitTree(root, collect);
    return classes;
}

void TellTargetReadOnly(IDtUnknown* root, bool readOnly) {
    auto tell = [&](IDtUnknown* widget) {
        InterfacePtr<IAttributeObserverData> setup(widget);
        if (setup) setup->SetTargetReadOnly(ToBool16(readOnly));
        return false;
    };
    VisitTree(root, tell);
}

}  // namespace scrivel
