/*
 * Builds a panel view that names its popup menu during construction, and exposes the static
 * factory that creates, destroys and streams it.
 */
#include "ui/KeepOptionsPanelView.h"

#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "vx/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IPanelMenuData.h"

KeepOptionsPanelView::KeepOptionsPanelView(IDtUnknown* owner) : PanelView(owner) {
    InterfacePtr<IPanelMenuData> menu(static_cast<IControlView*>(this));
    // Without the menu interface the view is still constructed; its menu just stays unnamed.
    if (!menu) return;
    DtString name;
    name.SetCString("CorvallePopup");
    menu->SetMenuName(name, kTrue16, kTrue16);
}

KeepOptionsPanelView::~KeepOptionsPanelView() = default;

void KeepOptionsPanelView::Reserved(std::uint32_t) {}

namespace {
// Unlike the creator records, this class has a virtual destructor, so its factory must run it
// before freeing, and it also passes a read-write function.
constinit ImplementationFactory gKeepOptionsPanelViewFactory(kKeepOptionsPanelViewImpl,
                                                             &ConstructForOwner<KeepOptionsPanelView>,
                                                             &DestroyAndFree<KeepOptionsPanelView>,
                                                             &ReadWriteObject<KeepOptionsPanelView>);
}

ImplementationFactory* KeepOptionsPanelViewFactory() { return &gKeepOptionsPanelViewFactory; }
