// An exception thrown by Vellix's side while the plug-in is at work passes out through the
// plug-in's frames to Vellix, in this layout's exception handling, across the modules, and
// the plug-in releases on the way what it held: its resource access, its references and
// its guards. Each fault is made by the host's fault points (vx/FaultInjection.h).
#include "LoadedHost.h"
#include "ScenarioRun.h"
#include "VellixTables.h"
#include "plugin/CorvalleID.h"
#include "vx/FaultInjection.h"
#include "vx/WBaseResourceAccess.h"

namespace {

// Runs `action`; whether it threw the injected fault.
template <typename Action>
bool ThrowsInjectedFault(Action&& action) {
    try {
        action();
    } catch (const vx::InjectedFault&) {
        return true;
    }
    return false;
}

tablecases::ScenarioStep Step(tablecases::ScenarioStep::Kind kind, std::string control = {}, std::string text = {}) {
    tablecases::ScenarioStep step;
    step.kind = kind;
    step.control = std::move(control);
    step.text = std::move(text);
    step.number = 1;
    step.last = 1;
    return step;
}

}  // namespace

WINTEST(faults, TheResourceAccessIsClosedWhenAskingForTheFileThrows) {
    wintest::LoadedHost host(cases);
    const vellix::LoadedPlugIn* corvalle = host.PlugIn(kCorvallePluginID);
    if (!corvalle) return;
    auto* object = reinterpret_cast<vellixview::PlugInObject*>(corvalle->plugIn);
    vx::ArmFault("GetResourceFile", 1);
    cases.Expect(ThrowsInjectedFault([&] { object->GetResourceFilePath(); }),
                 "GetResourceFilePath passes the fault on");
    vx::DisarmFaults();
    cases.ExpectEqual(vx::OpenResourceAccesses(), std::size_t{0}, "accesses open after the fault");
    cases.ExpectEqual(object->GetResourceFilePath().ToCString(), corvalle->resourceFile, "the path asked for again");
}

WINTEST(faults, TheResourceAccessIsClosedWhenRegisteringStringsThrows) {
    wintest::LoadedHost host(cases);
    vx::ArmFault("RegisterFromStringTableResources", 1);
    cases.Expect(ThrowsInjectedFault([&] { host.App().SetLocale(3); }), "the string register passes the fault on");
    vx::DisarmFaults();
    cases.ExpectEqual(vx::OpenResourceAccesses(), std::size_t{0}, "accesses open after the fault");
    cases.Expect(!ThrowsInjectedFault([&] { host.App().SetLocale(3); }), "the strings are registered again");
}

WINTEST(faults, AnEditWhoseAttributeCannotBeMadeChangesNothingAndTheNextApplies) {
    wintest::LoadedHost host(cases);
    using Kind = tablecases::ScenarioStep::Kind;
    const tablecases::Scenario story{"one paragraph", 0, {{0, 0, 1, 2, 2, 0}}, {}};
    wintest::ScenarioRun run(host, story);
    for (const auto& step : {Step(Kind::kSelect), Step(Kind::kOpenPanel)}) {
        const std::string fault = run.Take(step);
        cases.Expect(fault.empty(), fault);
    }
    vx::ArmFault("CreateObject", 1);
    cases.Expect(ThrowsInjectedFault([&] { run.Take(Step(Kind::kType, "with-next", "2")); }),
                 "the edit passes the fault on");
    vx::DisarmFaults();
    tablecases::ScenarioStep unchanged = Step(Kind::kExpect);
    unchanged.settings = {0, 0, 1, 2, 2, 0};
    run.Expect(cases, unchanged);
    const std::string fault = run.Take(Step(Kind::kType, "with-next", "3"));
    cases.Expect(fault.empty(), fault);
    tablecases::ScenarioStep applied = Step(Kind::kExpect);
    applied.settings = {3, 0, 1, 2, 2, 0};
    run.Expect(cases, applied);
}
