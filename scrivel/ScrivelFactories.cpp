#include "scrivel/ScrivelFactories.h"

#include <new>

#include "scrivel/AttributeObserverData.h"
#include "scrivel/AttributePanel.h"
#include "scrivel/ScrivelPlugIn.h"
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

template <typename Impl>
void Destroy(IDtUnknown* implementation) {
    delete static_cast<Impl*>(implementation);
}

struct Factory {
    ImplementationID implementation;
    ImplementationCreateFunction create;
    ImplementationDestroyFunction destroy;
};

// None of Scrivel's implementations has persistent data, so none has a read-write entry.
constexpr Factory kFactories[] = {
    {kAttributeObserverDataImpl, &Create<AttributeObserverData>, &Destroy<AttributeObserverData>},
    {kAttributePanelImpl, &Create<AttributePanel>, &Destroy<AttributePanel>},
};

}  // namespace

void RegisterFactories(PlugInRef plugIn) {
    InterfacePtr<IImplementationRegistry> registry(gApplication, kImplementationRegistryIID);
    if (!registry) return;
    for (const Factory& factory : kFactories) {
        registry->RegisterFactory(plugIn, factory.implementation, factory.create, factory.destroy, nullptr);
    }
}

}  // namespace scrivel
