// A scenario's story as the current document, and the panel or dialog that Scrivel opens
// on it, worked by the host's widgets as a person works them, one step at a time: for the
// faults, which the host's widgets pass on where the session would not. The view is closed
// and released, and the document let go of, before the host that it runs on ends.
#pragma once

#include <string>

#include "LoadedHost.h"
#include "cases/KeepScenarios.h"
#include "text/Document.h"
#include "vx/InterfacePtr.h"
#include "vx/scrivel/IScrivelViews.h"

namespace wintest {

class ScenarioRun {
public:
    ScenarioRun(LoadedHost& host, const tablecases::Scenario& scenario);
    ~ScenarioRun();
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    // Takes a step other than an expectation; what went wrong, or empty.
    std::string Take(const tablecases::ScenarioStep& step);
    // Checks an expectation: one failure line for each setting of the paragraph that differs.
    void Expect(Cases& cases, const tablecases::ScenarioStep& step);

private:
    IDtUnknown* Widget(const std::string& name) const;
    std::string Click(const std::string& name) const;
    void Close();

    LoadedHost& fHost;
    vellix::Document fDocument;
    InterfacePtr<IScrivelViews> fViews;
    InterfacePtr<IDtUnknown> fView;
};

}  // namespace wintest
