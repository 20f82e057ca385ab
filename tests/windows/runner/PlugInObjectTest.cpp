// The plug-in object and the factories of the built Corvalle.dll, loaded by the host and
// called as Vellix calls them: the object through Vellix's own numbering of its slots, and
// the export by its ordinal.
#include <windows.h>

#include <vector>

#include "LoadedHost.h"
#include "VellixTables.h"
#include "plugin/CorvalleID.h"

namespace {

// Each factory node goes to the front of the list as it is built, in link order: the list
// registers in the reverse of the link order.
const ImplementationID kRegistrationOrder[] = {
    kKeepWithNextObserverImpl,    kKeepWithNextNLinesObserverImpl, kKeepTogetherObserverImpl,
    kKeepLastNLinesObserverImpl,  kKeepFromToObserverImpl,         kKeepFirstNLinesObserverImpl,
    kKeepBreakBeforeObserverImpl, kKeepAllLinesObserverImpl,       kKeepOptionsPanelViewImpl,
    kKeepStringRegisterImpl,      kKeepDialogHookCreatorImpl,      kKeepDialogCreatorImpl,
    kKeepPlugInFileDataImpl};

// Picks one plug-in's entries out of the host's registrations. Order and repeats are kept, since
// the tests compare both the sequence and the count.
std::vector<ImplementationID> RegisteredBy(vellix::Application& app, PlugInRef plugIn) {
    std::vector<ImplementationID> registered;
    for (const vellix::Registration& registration : app.Registrations()) {
        if (registration.plugIn == plugIn) registered.push_back(registration.implementation);
    }
    return registered;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The sizes are compared first because the subtraction is unsigned: for a text shorter than
    // the end it would wrap to a huge position, and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

WINTEST(plugin, TheObjectAnswersAtEverySlotVellixCalls) {
    wintest::LoadedHost host(cases);
    const vellix::LoadedPlugIn* corvalle = host.PlugIn(kCorvallePluginID);
    // PlugIn has already recorded the failure, and everything below reads through the pointer.
    if (!corvalle) return;
    auto* object = reinterpret_cast<vellixview::PlugInObject*>(corvalle->plugIn);
    IDtUnknown* application = host.App().ApplicationObject();

    cases.ExpectEqual(object->QueryA(), kFalse16, "QueryA, slot 2");
    cases.ExpectEqual(object->QueryB(), kTrue16, "QueryB, slot 3");
    object->Notify(0xFFFFFFFF);
    object->OwnOperation(7);
    const DtString path = object->GetResourceFilePath();
    // The path must equal the one the loader noted. The next check also fixes the file name, with
    // the backslash included so that a longer name ending in Corvalle.dll does not pass.
    cases.ExpectEqual(path.ToCString(), corvalle->resourceFile, "GetResourceFilePath, slot 5");
    cases.Expect(EndsWith(path.ToCString(), "\\Corvalle.dll"), "the resource file is the DLL: " + path.ToCString());

    // Loading has already registered the factories once, so the count here is 13, the length of
    // kRegistrationOrder, and not zero.
    const std::size_t before = RegisteredBy(host.App(), corvalle->ref).size();
    // The order of the next steps matters. The application is cleared before the pass with a null
    // one, which must leave the count at 13, and set again before the pass that is expected to
    // register.
    cases.ExpectEqual(object->ClearApplication(), kTrue16, "ClearApplication, slot 1");
    // Without the application object the pass has no registry: nothing is registered.
    object->RegisterImplementations(corvalle->ref, nullptr);
    cases.ExpectEqual(RegisteredBy(host.App(), corvalle->ref).size(), before, "registrations without application");
    cases.ExpectEqual(object->SetApplication(application), kTrue16, "SetApplication, slot 0");
    object->RegisterImplementations(corvalle->ref, application);
    // The second pass adds to the first instead of replacing it: 13 and 13 make 26 entries for the
    // same plug-in reference.
    cases.ExpectEqual(RegisteredBy(host.App(), corvalle->ref).size(), before + std::size(kRegistrationOrder),
                      "registrations after RegisterImplementations, slot 6");
}

WINTEST(plugin, EveryFactoryIsRegisteredOnceInListOrderWithItsReadWrite) {
    wintest::LoadedHost host(cases);
    const vellix::LoadedPlugIn* corvalle = host.PlugIn(kCorvallePluginID);
    if (!corvalle) return;
    const std::vector<ImplementationID> registered = RegisteredBy(host.App(), corvalle->ref);
    // Compares the whole sequence, so a missing, extra, repeated or swapped entry fails. It does
    // not tell which one, which is why the loop below looks up each ID by itself.
    cases.Expect(
        registered == std::vector<ImplementationID>(std::begin(kRegistrationOrder), std::end(kRegistrationOrder)),
        "the factories are registered in the order of the list");
    for (ImplementationID id : kRegistrationOrder) {
        cases.Case("implementation " + wintest::Shown(id));
        const vellix::Factory* factory = host.App().Objects().Factories().Find(id);
        if (!factory) {
            cases.Fail("not registered");
            continue;
        }
        cases.ExpectEqual(factory->plugIn, corvalle->ref, "the plug-in reference");
        // Two of the thirteen implementations must have a read-write function. The check is an
        // equality, so one that turns up on any of the other eleven fails as well.
        const bool persistent = id == kKeepOptionsPanelViewImpl || id == kKeepPlugInFileDataImpl;
        cases.ExpectEqual(factory->readWrite != nullptr, persistent, "has a read-write function");
    }
}

WINTEST(plugin, GetPlugInIsTheOneExportAtOrdinalOne) {
    wintest::LoadedHost host(cases);
    // GetModuleHandleW finds a module that is already loaded and adds no reference to it. The host
    // above must therefore come first and stay alive, and there is nothing to free.
    const HMODULE module = GetModuleHandleW(L"Corvalle.dll");
    cases.Expect(module != nullptr, "Corvalle.dll is loaded");
    if (!module) return;
    const FARPROC byName = GetProcAddress(module, "GetPlugIn");
    // MAKEINTRESOURCEA puts the number in the low word of the pointer, which GetProcAddress takes
    // as an ordinal and not as the address of a name.
    const FARPROC byOrdinal = GetProcAddress(module, MAKEINTRESOURCEA(1));
    cases.Expect(byName != nullptr, "GetPlugIn is exported by name");
    cases.Expect(byName == byOrdinal, "ordinal 1 is GetPlugIn");
    cases.Expect(GetProcAddress(module, MAKEINTRESOURCEA(2)) == nullptr, "nothing is exported at ordinal 2");
    const auto getPlugIn = reinterpret_cast<GetPlugInFunction>(reinterpret_cast<void*>(byName));
    // Pointer equality is the point: an export that built a new object at each call would fail
    // here.
    cases.Expect(getPlugIn() == host.PlugIn(kCorvallePluginID)->plugIn, "GetPlugIn returns the loaded object");
}
