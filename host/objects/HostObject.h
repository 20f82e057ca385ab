// One object of a class: its implementations and its reference count.
#pragma once

#include <vector>

#include "objects/FactoryTable.h"
#include "objects/ObjectAccounting.h"
#include "vx/IObjectInfo.h"

namespace vellix {

class ObjectModel;

class HostObject final : public IObjectInfo {
public:
    // Builds every implementation of the class, ancestors' interfaces first. An
    // implementation that queries its object for one not built yet while it is being
    // constructed gets it built on the spot. Throws ObjectError if one cannot be built,
    // after destroying those already built.
    HostObject(ObjectModel& model, ClassID classID);
    ~HostObject();
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;

    IDtUnknown* QueryInterface(InterfaceID iid) override;
    void AddRef() override;
    void Release() override;
    ClassID GetClassID() override { return fClassID; }
    std::uint32_t GetReferenceCount() override { return fReferences; }
    bool16 HasInterface(InterfaceID iid) override;
    ObjectModel& Model() const { return fModel; }

    // The implementation serving `iid`, not referenced, or null.
    IDtUnknown* FindImplementation(InterfaceID iid);
    // The factory that built the implementation of `iid`, or null.
    const Factory* FactoryFor(InterfaceID iid) const;

private:
    struct Part {
        InterfaceID iid = 0;
        ImplementationID implementation = 0;
        Factory factory;  // a copy: the object outlives changes to the table
        IDtUnknown* instance = nullptr;
        bool building = false;
    };
    IDtUnknown* Build(Part& part);
    void DestroyParts();

    ObjectModel& fModel;
    ClassID fClassID;
    std::uint32_t fReferences = 0;
    bool fDestroying = false;
    std::vector<Part> fParts;
    std::vector<std::size_t> fBuildOrder;  // indexes into fParts, in order of construction
};

// The object model that built the object, which answers kObjectInfoIID with its HostObject
// itself; null for null. Vellix's own code thus reaches the classes and factories of an
// object it is handed without asking the application for them.
ObjectModel* ModelOf(IDtUnknown* object);

}  // namespace vellix
