// Vellix's implementation registry (kImplementationRegistryIID) on the application object.
#pragma once

#include "objects/ObjectModel.h"
#include "vx/IImplementationRegistry.h"
#include "vx/ImplementationOf.h"

namespace vellix {

// Puts the application's object model behind the IImplementationRegistry interface, so that code
// holding the application object can query classes, create objects and manage factories. It keeps
// no tables of its own: a factory added through RegisterFactory is what HasImplementation then
// finds.
class ImplementationRegistry final : public ImplementationOf<IImplementationRegistry> {
public:
    explicit ImplementationRegistry(IDtUnknown* owner);

    bool16 HasImplementation(ImplementationID implementation) override;
    bool16 HasClass(ClassID classID) override;
    ClassID GetParentClass(ClassID classID) override;
    bool16 IsClassDerivedFrom(ClassID classID, ClassID ancestor) override;
    ImplementationID GetImplementationFor(ClassID classID, InterfaceID iid) override;
    // Null when the model refuses with an ObjectError; otherwise the caller must release the
    // result.
    IDtUnknown* CreateObject(ClassID classID, const InterfaceID& iid) override;
    std::int32_t CountClasses() override;
    std::int32_t CountImplementations() override;
    PlugInRef GetImplementationPlugIn(ImplementationID implementation) override;
    ImplementationReadWriteFunction GetReadWrite(ImplementationID implementation) override;
    std::int32_t UnregisterPlugIn(PlugInRef plugIn) override;
    void RegisterFactory(PlugInRef plugIn, ImplementationID implementation, ImplementationCreateFunction create,
                         ImplementationDestroyFunction destroy, ImplementationReadWriteFunction readWrite) override;

private:
    // Not owned, and a reference cannot be rebound: the model must outlive this object.
    ObjectModel& fModel;
};

}  // namespace vellix
