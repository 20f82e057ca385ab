#include "vx/ids/VellixIDs.h"
#include "objects/HostObject.h"

#include "objects/ObjectError.h"
#include "objects/ObjectModel.h"
#include "vx/FaultInjection.h"

namespace vellix {
namespace {
std::string Hex(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%04X", value);
    return buffer;
}
}  // namespace

HostObject::HostObject(ObjectModel& model, ClassID classID) : fAccounting(model.Accounting()), fClassID(classID) {
    const std::vector<ResolvedBinding> bindings = model.Classes().Resolve(classID);
    fParts.reserve(bindings.size());
    try {
        for (const ResolvedBinding& binding : bindings) {
            const Factory* factory = model.Factories().Find(binding.implementation);
            if (!factory) {
                throw ObjectError("class " + model.Classes().Describe(classID) + " binds implementation " +
                                  Hex(binding.implementation) + " (interface " + Hex(binding.iid) +
                                  ") that no plug-in registered");
            }
            IDtUnknown* implementation = factory->create ? factory->create(this) : nullptr;
            if (!implementation) {
                throw ObjectError("could not build an object of class " + model.Classes().Describe(classID) +
                                  ": implementation " + Hex(binding.implementation) + " was not created");
            }
            fParts.push_back({binding.iid, implementation, *factory});
        }
    } catch (...) {
        DestroyParts();
        throw;
    }
    fAccounting.ObjectCreated();
}

HostObject::~HostObject() {
    DestroyParts();
    fAccounting.ObjectDestroyed();
}

void HostObject::DestroyParts() {
    // Later implementations may use earlier ones while they end, so end in reverse.
    while (!fParts.empty()) {
        Part part = fParts.back();
        fParts.pop_back();
        if (part.factory.destroy) part.factory.destroy(part.implementation);
    }
}

IDtUnknown* HostObject::QueryInterface(InterfaceID iid) {
    IDtUnknown* found = nullptr;
    if (iid == kRootIID || iid == kObjectInfoIID) {
        found = this;
    } else {
        found = FindImplementation(iid);
    }
    if (found) AddRef();
    return found;
}

void HostObject::AddRef() {
    ++fReferences;
    fAccounting.ReferenceAdded();
}

void HostObject::Release() {
    if (fReferences == 0) return;
    fAccounting.ReferenceReleased();
    if (--fReferences == 0) delete this;
}

bool16 HostObject::HasInterface(InterfaceID iid) {
    return ToBool16(iid == kRootIID || iid == kObjectInfoIID || FindImplementation(iid) != nullptr);
}

IDtUnknown* HostObject::FindImplementation(InterfaceID iid) const {
    for (const Part& part : fParts) {
        if (part.iid == iid) return part.implementation;
    }
    return nullptr;
}

const Factory* HostObject::FactoryFor(InterfaceID iid) const {
    for (const Part& part : fParts) {
        if (part.iid == iid) return &part.factory;
    }
    return nullptr;
}

}  // namespace vellix
