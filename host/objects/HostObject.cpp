/*
 * Builds an object from the bindings its class resolves to, one part per interface, and deletes it
 * when its shared reference count falls to zero. The constructor lists all parts before it builds
 * the first, because a create function may query the object and so make Build run again for a
 * later part. Build records the order in which parts were finished, and DestroyParts follows that
 * record backwards.
 */
#include "objects/HostObject.h"

#include <cstdio>
#include <utility>

#include "objects/ObjectError.h"
#include "objects/ObjectModel.h"
#include "resources/Hex.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {
HostObject::HostObject(ObjectModel& model, ClassID classID) : fModel(model), fClassID(classID) {
    for (const ResolvedBinding& binding : model.Classes().Resolve(classID)) {
        const Factory* factory = model.Factories().Find(binding.implementation);
        if (!factory) {
            throw ObjectError("class " + model.Classes().Describe(classID) + " binds implementation " +
                              Hex(binding.implementation) + " (interface " + Hex(binding.iid) +
                              ") that no plug-in registered");
        }
        fParts.push_back(Part{binding.iid, binding.implementation, *factory});
    }
    // Each part is built at most once, so Build's push_back never has to allocate and cannot fail
    // after an instance exists.
    fBuildOrder.reserve(fParts.size());
    // Implementations may take and drop references while they are built; a construction
    // reference keeps those from ending the object.
    fReferences = 1;
    try {
        for (Part& part : fParts) Build(part);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the parts built so far are
        // ended here. The flag keeps their destructors from building parts or deleting the object
        // through Release.
        fDestroying = true;
        DestroyParts();
        throw;
    }
    fReferences = 0;
    fModel.Accounting().ObjectCreated();
}

HostObject::~HostObject() {
    DestroyParts();
    fModel.Accounting().ObjectDestroyed();
}

IDtUnknown* HostObject::Build(Part& part) {
    // An object that is ending builds nothing again for its implementations' destructors.
    if (part.instance || part.building || fDestroying) return part.instance;
    // A create function that asks for the very interface it is building gets null instead of
    // recursing without end.
    part.building = true;
    IDtUnknown* instance = part.factory.create ? part.factory.create(this) : nullptr;
    part.building = false;
    if (!instance) {
        throw ObjectError("could not build an object of class " + fModel.Classes().Describe(fClassID) +
                          ": implementation " + Hex(part.implementation) + " was not created");
    }
    part.instance = instance;
    // Recorded once create has returned, so parts built on demand come first: if part 0 queries
    // part 2, the order is 2, 0, 1 and destruction runs 1, 0, 2.
    fBuildOrder.push_back(static_cast<std::size_t>(&part - fParts.data()));
    return instance;
}

void HostObject::DestroyParts() {
    // Later implementations may use earlier ones while they end, so end in reverse.
    while (!fBuildOrder.empty()) {
        Part& part = fParts[fBuildOrder.back()];
        fBuildOrder.pop_back();
        // Cleared before the destroy call, so a query for this interface from then on yields null
        // rather than a half-destroyed instance.
        IDtUnknown* instance = std::exchange(part.instance, nullptr);
        if (part.factory.destroy) part.factory.destroy(instance);
    }
}

IDtUnknown* HostObject::QueryInterface(InterfaceID iid) {
    IDtUnknown* found = (iid == kRootIID || iid == kObjectInfoIID) ? this : FindImplementation(iid);
    if (found) AddRef();
    return found;
}

void HostObject::AddRef() {
    ++fReferences;
    fModel.Accounting().ReferenceAdded();
}

void HostObject::Release() {
    if (fReferences == 0) return;
    fModel.Accounting().ReferenceReleased();
    // Parts may take and drop references while they end; fDestroying keeps the count reaching zero
    // again from deleting the object twice.
    if (--fReferences == 0 && !fDestroying) {
        fDestroying = true;
        delete this;
    }
}

bool16 HostObject::HasInterface(InterfaceID iid) {
    if (iid == kRootIID || iid == kObjectInfoIID) return kTrue16;
    for (const Part& part : fParts) {
        if (part.iid == iid) return kTrue16;
    }
    return kFalse16;
}

IDtUnknown* HostObject::FindImplementation(InterfaceID iid) {
    for (Part& part : fParts) {
        if (part.iid == iid) return Build(part);
    }
    return nullptr;
}

const Factory* HostObject::FactoryFor(InterfaceID iid) const {
    for (const Part& part : fParts) {
        if (part.iid == iid) return &part.factory;
    }
    return nullptr;
}

ObjectModel* ModelOf(IDtUnknown* object) {
    InterfacePtr<IObjectInfo> info(object);
    return info ? &static_cast<HostObject*>(info.get())->Model() : nullptr;
}

}  // namespace vellix
