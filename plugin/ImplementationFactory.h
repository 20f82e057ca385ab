// The list of the plug-in's implementation factories, built while the library loads and
// handed to Vellix's registry by the registration pass.
//
// The nodes are constant-initialized and the list is threaded from one table of the units
// in link order, never by the order in which the runtime runs static constructors: that
// order is the link order on Linux and its reverse with mingw on Windows.
#pragma once

#include <type_traits>

#include "vx/IImplementationRegistry.h"

struct ImplementationFactory {
    // Stores the values; ThreadFactoryList links the node into the list.
    constexpr ImplementationFactory(ImplementationID implementationID, ImplementationCreateFunction create,
                                    ImplementationDestroyFunction destroy, ImplementationReadWriteFunction readWrite)
        : fImplementationID(implementationID),
          fCreate(create),
          fDestroy(destroy),
          fReadWrite(readWrite),
          fNext(nullptr) {}

    ImplementationID fImplementationID;
    ImplementationCreateFunction fCreate;
    ImplementationDestroyFunction fDestroy;
    ImplementationReadWriteFunction fReadWrite;
    ImplementationFactory* fNext;
};

// Nodes are static objects that register nothing for exit: they have nothing to destroy.
static_assert(std::is_trivially_destructible_v<ImplementationFactory>);

// The head of the list, which holds the reverse of the link order of the factory units.
extern ImplementationFactory* gFactoryList;

// Links every node, each in turn put at the front, in the link order of the units; returns
// the head.
ImplementationFactory* ThreadFactoryList();

// Hands every factory of the list, in list order, to the registry of gApplication.
void RegisterFactories(PlugInRef plugIn);

// Refers to every factory unit, so that each is linked although no code calls it.
void LinkAllFactories();
