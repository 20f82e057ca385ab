/*
 * Opens a view through the views service, finds the attribute panel in its widget tree and closes
 * the view when the OpenView ends. A missing service, view, panel or widget becomes an exception,
 * so callers need no null checks.
 */
#include "KeepViews.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "plugin/CorvalleID.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"

namespace keepbench {
namespace {

// The widget itself or its first descendant, depth first, that has the interface; referenced.
IDtUnknown* QueryTreeFor(IDtUnknown* widget, InterfaceID iid) {
    // The reference from QueryInterface passes up through the recursion to the caller, who must
    // adopt or release it.
    if (IDtUnknown* found = widget->QueryInterface(iid)) return found;
    InterfacePtr<IPanelChildren> children(widget);
    // A widget without the children interface leaves the pointer empty, which ends the loop at
    // once.
    for (std::int32_t index = 0; children && index < children->Length(); ++index) {
        if (IDtUnknown* found = QueryTreeFor(children->GetChild(index), iid)) return found;
    }
    return nullptr;
}

IDtUnknown* Open(IScrivelViews& views, KeepView view) {
    IDtUnknown* root =
        view == KeepView::kPanel ? views.OpenPanel(kKeepDialogHookBoss) : views.OpenDialog(kKeepDialogBoss);
    if (!root) throw std::runtime_error("the Keep Options view did not open: " + views.GetLastError().ToUTF8());
    return root;
}

}  // namespace

InterfacePtr<IScrivelViews> ViewsService(vellix::Application& app) {
    auto views = app.Objects().Create<IScrivelViews>(kScrivelViewsBoss);
    if (!views) throw std::runtime_error("Scrivel offers no views service (kScrivelViewsIID)");
    return views;
}

// fRoot is declared before fPanel, so the view is open before its tree is searched.
OpenView::OpenView(IScrivelViews& views, KeepView view)
    : fViews(views),
      fRoot(InterfacePtr<IDtUnknown>::Adopt(Open(views, view))),
      fPanel(InterfacePtr<IAttributePanel>::Adopt(QueryTreeFor(fRoot.get(), kAttributePanelIID))) {
    if (!fPanel) {
        // A constructor that throws gets no destructor call, so the view is closed here.
        fViews.CloseView(fRoot.get());
        throw std::runtime_error("the Keep Options view holds no attribute panel");
    }
}

OpenView::~OpenView() {
    // The panel's reference is dropped while the view is still open; fRoot itself is released
    // after the close.
    fPanel.reset();
    fViews.CloseView(fRoot.get());
}

IDtUnknown* OpenView::Widget(WidgetID widget) {
    InterfacePtr<IPanelChildren> children(fRoot.get());
    IDtUnknown* found = children ? children->FindWidget(widget) : nullptr;
    if (!found) {
        char id[16];
        std::snprintf(id, sizeof id, "0x%04X", widget);
        throw std::runtime_error(std::string("the Keep Options view has no widget ") + id);
    }
    return found;
}

void OpenView::AttachAhead(IObserver& observer) {
    InterfacePtr<IControlView> view(fRoot.get());
    InterfacePtr<ISubject> subject(fPanel.get());
    view->DoAutoDetach();
    subject->AddObserver(&observer, kAttributePanelProtocol, kObserverIID);
    view->DoAutoAttach();
}

void OpenView::DetachAhead(IObserver& observer) {
    InterfacePtr<ISubject> subject(fPanel.get());
    // The protocol and interface ID are the ones AttachAhead registered the observer with.
    subject->RemoveObserver(&observer, kAttributePanelProtocol, kObserverIID);
}

}  // namespace keepbench
