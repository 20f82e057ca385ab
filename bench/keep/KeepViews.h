// The Keep Options panel and dialog as Scrivel's views service opens them for the current
// locale: built from Corvalle's creator records and view resources, their attribute panel
// open and their observers attached.
#pragma once

#include "app/Application.h"
#include "vx/ISubject.h"
#include "vx/InterfacePtr.h"
#include "vx/scrivel/IAttributePanel.h"
#include "vx/scrivel/IScrivelViews.h"

namespace keepbench {

// Throws std::runtime_error when Scrivel offers no views service.
InterfacePtr<IScrivelViews> ViewsService(vellix::Application& app);

enum class KeepView { kPanel, kDialog };

// An open view, closed through the service when it ends.
class OpenView {
public:
    // Throws std::runtime_error with the service's reason when the view cannot be opened.
    OpenView(IScrivelViews& views, KeepView view);
    ~OpenView();
    OpenView(const OpenView&) = delete;
    OpenView& operator=(const OpenView&) = delete;

    // The first attribute panel of the view's widget tree.
    IAttributePanel& Panel() { return *fPanel; }
    // The widget of the view with that ID, not referenced. Throws when there is none.
    IDtUnknown* Widget(WidgetID widget);
    // Attaches `observer` to the panel's messages to its observers ahead of the view's own,
    // which detach and attach again after it, so that it hears each message first.
    void AttachAhead(IObserver& observer);
    void DetachAhead(IObserver& observer);

private:
    IScrivelViews& fViews;
    InterfacePtr<IDtUnknown> fRoot;
    InterfacePtr<IAttributePanel> fPanel;
};

}  // namespace keepbench
