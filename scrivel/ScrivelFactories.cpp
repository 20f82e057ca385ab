#include "scrivel/ScrivelFactories.h"

#include <new>

#include "scrivel/AttributeObserverData.h"
#include "scrivel/AttributePanel.h"
#include "scrivel/DialogController.h"
#include "scrivel/HookContent.h"
#include "scrivel/HookControlView.h"
#include "scrivel/ScrivelImplIDs.h"
#include "scrivel/ScrivelPlugIn.h"
#include "scrivel/ScrivelViews.h"
#include "vx/IImplementationRegistry.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"

namespace scrivel {
namespace {

// Allocates through the runtime; null, with nothing constructed, when memory runs out.
template <typename Impl>
IDtUnknown* Create(IDtUnknown* owner) {
    return new (std::nothrow) Impl(owner);
}

IDtUnknown* CreateDialogController(IDtUnknown* owner) { return DialogController::Create(owner); }

template <typename Impl>
void Destroy(IDtUnknown* implementation) {
    delete static_cast<Impl*>(implementation);
}

// For implementations with data that views store: the stream and the value Vellix passes.
template <typename Impl>
void ReadWrite(IDtUnknown* implementation, IDtStream* stream, std::uint32_t value) {
    static_cast<Impl*>(implementation)->ReadWrite(stream, value);
}

struct Factory {
    ImplementationID implementation;
    ImplementationCreateFunction create;
    ImplementationDestroyFunction destroy;
    ImplementationReadWriteFunction readWrite;
};

// Only the hook's view reads data of its own from views: its control data.
constexpr Factory kFactories[] = {
    {kAttributeObserverDataImpl, &Create<AttributeObserverData>, &Destroy<AttributeObserverData>, nullptr},
    {kAttributePanelImpl, &Create<AttributePanel>, &Destroy<AttributePanel>, nullptr},
    {kScrivelDialogControllerImpl, &CreateDialogController, &Destroy<DialogController>, nullptr},
    {kHookControlViewImpl, &Create<HookControlView>, &Destroy<HookControlView>, &ReadWrite<HookControlView>},
    {kHookContentImpl, &Create<HookContent>, &Destroy<HookContent>, nullptr},
    {kScrivelViewsImpl, &Create<ScrivelViews>, &Destroy<ScrivelViews>, nullptr},
};

}  // namespace

void RegisterFactories(PlugInRef plugIn) {
    InterfacePtr<IImplementationRegistry> registry(gApplication);
    if (!registry) return;
    for (const Factory& factory : kFactories) {
        registry->RegisterFactory(plugIn, factory.implementation, factory.create, factory.destroy, factory.readWrite);
    }
}

}  // namespace scrivel
