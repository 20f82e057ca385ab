// Vellix's implementation registry (kImplementationRegistryIID): the factories that
// plug-ins register, and the creation of objects by class.
#pragma once

#include "vx/IDtStream.h"
#include "vx/IDtUnknown.h"

extern "C" {
// Builds the implementation for the object that will own it; null when memory runs out.
using ImplementationCreateFunction = IDtUnknown* (*)(IDtUnknown* owner);
// Destroys an implementation that the create function made; nothing for null.
using ImplementationDestroyFunction = void (*)(IDtUnknown* implementation);
// Reads or writes the implementation's persistent data with the stream.
using ImplementationReadWriteFunction = void (*)(IDtUnknown* implementation, IDtStream* stream, std::uint32_t value);
}

class IImplementationRegistry : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kImplementationRegistryIID;

    virtual bool16 HasImplementation(ImplementationID implementation) = 0;     // slot 3
    virtual bool16 HasClass(ClassID classID) = 0;                              // slot 4
    virtual ClassID GetParentClass(ClassID classID) = 0;                       // slot 5
    virtual bool16 IsClassDerivedFrom(ClassID classID, ClassID ancestor) = 0;  // slot 6
    // The implementation that serves the interface in objects of the class, or 0.
    virtual ImplementationID GetImplementationFor(ClassID classID, InterfaceID iid) = 0;        // slot 7
    virtual IDtUnknown* CreateObject(ClassID classID, const InterfaceID& iid) = 0;              // slot 8
    virtual std::int32_t CountClasses() = 0;                                                    // slot 9
    virtual std::int32_t CountImplementations() = 0;                                            // slot 10
    virtual PlugInRef GetImplementationPlugIn(ImplementationID implementation) = 0;             // slot 11
    virtual ImplementationReadWriteFunction GetReadWrite(ImplementationID implementation) = 0;  // slot 12
    virtual std::int32_t UnregisterPlugIn(PlugInRef plugIn) = 0;                                // slot 13
    virtual void RegisterFactory(PlugInRef plugIn, ImplementationID implementation,             // slot 14
                                 ImplementationCreateFunction create, ImplementationDestroyFunction destroy,
                                 ImplementationReadWriteFunction readWrite) = 0;
};
