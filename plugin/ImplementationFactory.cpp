/*
 * Builds the factory list at load and later walks it to fill the host's registry. gApplication
 * must be set by then: without a registry the pass ends silently.
 */
#include "plugin/ImplementationFactory.h"

#include "plugin/CorvallePlugIn.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"

// The nodes exist before this runs, being constant-initialized.
ImplementationFactory* gFactoryList = ThreadFactoryList();

void RegisterFactories(PlugInRef plugIn) {
    InterfacePtr<IImplementationRegistry> registry(gApplication);
    if (!registry) return;
    // The last unit of the table, KeepWithNextObserver, is registered first.
    for (const ImplementationFactory* node = gFactoryList; node; node = node->fNext) {
        registry->RegisterFactory(plugIn, node->fImplementationID, node->fCreate, node->fDestroy, node->fReadWrite);
    }
}
