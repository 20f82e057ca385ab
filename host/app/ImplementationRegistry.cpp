/*
 * Answers questions about classes and implementations from the application's object model, creates
 * objects through it, and adds or removes factories. Nothing is cached, so an answer reflects the
 * tables at the time of the call. An unknown ID gives a plain value, such as kInvalidClass, 0 or
 * null, rather than an error.
 */
#include "app/ImplementationRegistry.h"

#include "app/Application.h"
#include "objects/ObjectError.h"
#include "vx/FaultInjection.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {

// Application::Current() must already give the application whose model this object is to use;
// fModel stays bound to that model.
ImplementationRegistry::ImplementationRegistry(IDtUnknown* owner)
    : ImplementationOf(owner), fModel(Application::Current().Objects()) {}

bool16 ImplementationRegistry::HasImplementation(ImplementationID implementation) {
    return ToBool16(fModel.Factories().Find(implementation) != nullptr);
}

bool16 ImplementationRegistry::HasClass(ClassID classID) { return ToBool16(fModel.Classes().Find(classID) != nullptr); }

ClassID ImplementationRegistry::GetParentClass(ClassID classID) {
    const ClassEntry* entry = fModel.Classes().Find(classID);
    return entry ? entry->description.parent : kInvalidClass;
}

bool16 ImplementationRegistry::IsClassDerivedFrom(ClassID classID, ClassID ancestor) {
    return ToBool16(fModel.Classes().IsDerivedFrom(classID, ancestor));
}

ImplementationID ImplementationRegistry::GetImplementationFor(ClassID classID, InterfaceID iid) {
    // 0 stands for a class that yields no implementation for the interface.
    return fModel.Classes().ImplementationFor(classID, iid).value_or(0);
}

IDtUnknown* ImplementationRegistry::CreateObject(ClassID classID, const InterfaceID& iid) {
    // Only ObjectError becomes null; another exception passes on to the caller.
    try {
        // The caller, a plug-in or Vellix's own code, takes over the reference.
        return fModel.Create(classID, iid).release();
    } catch (const ObjectError& error) {
        // Callers expect null, not an exception; the reason goes to the host's report.
        fModel.Report(error.what());
        return nullptr;
    }
}

std::int32_t ImplementationRegistry::CountClasses() { return static_cast<std::int32_t>(fModel.Classes().All().size()); }

std::int32_t ImplementationRegistry::CountImplementations() {
    return static_cast<std::int32_t>(fModel.Factories().All().size());
}

PlugInRef ImplementationRegistry::GetImplementationPlugIn(ImplementationID implementation) {
    const Factory* factory = fModel.Factories().Find(implementation);
    // An ID without a factory also gives kVellixPlugInRef, so ask HasImplementation to learn
    // whether it is registered.
    return factory ? factory->plugIn : kVellixPlugInRef;
}

ImplementationReadWriteFunction ImplementationRegistry::GetReadWrite(ImplementationID implementation) {
    const Factory* factory = fModel.Factories().Find(implementation);
    return factory ? factory->readWrite : nullptr;
}

// Works on the factory table alone: HasClass can still be true for a class whose implementations
// this call removed.
std::int32_t ImplementationRegistry::UnregisterPlugIn(PlugInRef plugIn) {
    return static_cast<std::int32_t>(fModel.Factories().RemovePlugIn(plugIn));
}

void ImplementationRegistry::RegisterFactory(PlugInRef plugIn, ImplementationID implementation,
                                             ImplementationCreateFunction create, ImplementationDestroyFunction destroy,
                                             ImplementationReadWriteFunction readWrite) {
    vx::FaultPoint("RegisterFactory");
    fModel.Factories().Register(Factory{implementation, plugIn, create, destroy, readWrite});
    // Noted after Register, so a registration that throws there leaves no entry in the
    // application's list.
    Application::Current().NoteRegistration(plugIn, implementation);
}

}  // namespace vellix
