/*
 * Ties implementation IDs to the functions that make, destroy and load their objects, and hands
 * that table to Vellix's implementation registry. The registry is reached through gApplication, so
 * the pointer has to be set before RegisterFactories runs.
 */
#include "scrivel/ScrivelFactories.h"

#include "scrivel/AttributeObserverData.h"
#include "scrivel/AttributePanel.h"
#include "scrivel/DialogController.h"
#include "scrivel/HookContent.h"
#include "scrivel/HookControlView.h"
#include "scrivel/ScrivelImplIDs.h"
#include "scrivel/ScrivelPlugIn.h"
#include "scrivel/ScrivelViews.h"
#include "vx/FactoryFunctions.h"
#include "vx/IImplementationRegistry.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"

namespace scrivel {
namespace {

// Gives DialogController::Create the same plain function form as the other creators, so that it
// fits the table.
IDtUnknown* CreateDialogController(IDtUnknown* owner) { return DialogController::Create(owner); }

// One row of the table. Create and destroy must name the same type, since destroy receives what
// create made.
struct Factory {
    ImplementationID implementation;
    ImplementationCreateFunction create;
    ImplementationDestroyFunction destroy;
    // Null for an implementation without view data; the null goes to the registry as it is.
    ImplementationReadWriteFunction readWrite;
};

// Only the hook's view reads data of its own from views: its control data.
constexpr Factory kFactories[] = {
    {kAttributeObserverDataImpl, &ConstructForOwner<AttributeObserverData>, &DestroyAndFree<AttributeObserverData>,
     nullptr},
    {kAttributePanelImpl, &ConstructForOwner<AttributePanel>, &DestroyAndFree<AttributePanel>, nullptr},
    {kScrivelDialogControllerImpl, &CreateDialogController, &DestroyAndFree<DialogController>, nullptr},
    {kHookControlViewImpl, &ConstructForOwner<HookControlView>, &DestroyAndFree<HookControlView>,
     &ReadWriteObject<HookControlView>},
    {kHookContentImpl, &ConstructForOwner<HookContent>, &DestroyAndFree<HookContent>, nullptr},
    {kScrivelViewsImpl, &ConstructForOwner<ScrivelViews>, &DestroyAndFree<ScrivelViews>, nullptr},
};

}  // namespace

void RegisterFactories(PlugInRef plugIn) {
    InterfacePtr<IImplementationRegistry> registry(gApplication);
    if (!registry) return;
    // A new implementation needs only a row in kFactories to be registered here.
    for (const Factory& factory : kFactories) {
        registry->RegisterFactory(plugIn, factory.implementation, factory.create, factory.destroy, factory.readWrite);
    }
}

}  // namespace scrivel
