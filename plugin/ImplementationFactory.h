// The list of the plug-in's implementation factories, built while the library loads and
// handed to Vellix's registry by the registration pass.
#pragma once

#include <type_traits>

#include "vx/IImplementationRegistry.h"

struct ImplementationFactory {
    // Puts the node at the front of gFactoryList, so the list holds the reverse link order.
    ImplementationFactory(ImplementationID implementationID, ImplementationCreateFunction create,
                          ImplementationDestroyFunction destroy, ImplementationReadWriteFunction readWrite);

    ImplementationID fImplementationID;
    ImplementationCreateFunction fCreate;
    ImplementationDestroyFunction fDestroy;
    ImplementationReadWriteFunction fReadWrite;
    ImplementationFactory* fNext;
};

// Nodes are static objects that register nothing for exit: they have nothing to destroy.
static_assert(std::is_trivially_destructible_v<ImplementationFactory>);

extern ImplementationFactory* gFactoryList;

// Hands every factory of the list, in list order, to the registry of gApplication.
void RegisterFactories(PlugInRef plugIn);

// Refers to every factory unit, so that each is linked although no code calls it.
void LinkAllFactories();
