#include "plugin/ImplementationFactory.h"

#include "plugin/CorvallePlugIn.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"

ImplementationFactory* gFactoryList = nullptr;

ImplementationFactory::ImplementationFactory(ImplementationID implementationID, ImplementationCreateFunction create,
                                             ImplementationDestroyFunction destroy,
                                             ImplementationReadWriteFunction readWrite)
    : fImplementationID(implementationID),
      fCreate(create),
      fDestroy(destroy),
      fReadWrite(readWrite),
      fNext(gFactoryList) {
    gFactoryList = this;
}

void RegisterFactories(PlugInRef plugIn) {
    InterfacePtr<IImplementationRegistry> registry(gApplication, kImplementationRegistryIID);
    if (!registry) return;
    for (const ImplementationFactory* node = gFactoryList; node; node = node->fNext) {
        registry->RegisterFactory(plugIn, node->fImplementationID, node->fCreate, node->fDestroy, node->fReadWrite);
    }
}
