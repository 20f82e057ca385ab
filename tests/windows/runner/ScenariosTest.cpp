// The scenarios of tests/cases/keep-scenarios.txt on the DLLs of this layout, through the
// shared session as the Linux build takes them: each step must answer as the file says and
// the story must end with the settings it expects. Each scenario ends with the host's
// accounting showing nothing left.
#include <vector>

#include "NothingLeft.h"
#include "ScratchFolder.h"
#include "TestRunner.h"
#include "app/Application.h"
#include "cases/KeepScenarios.h"
#include "cases/ScenarioSession.h"
#include "io/RegularFile.h"

WINTEST(scenarios, EveryScenarioAnswersAndEndsAsTheFileSays) {
    const std::string text = vellix::ReadRegularFile(VX_KEEP_SCENARIOS, 1 << 20, "scenario file");
    const std::vector<tablecases::Scenario> scenarios = tablecases::ReadScenarios(text, VX_KEEP_SCENARIOS);
    cases.Expect(!scenarios.empty(), "the file holds scenarios");
    for (const tablecases::Scenario& scenario : scenarios) {
        cases.Case(scenario.name);
        const wintest::NothingLeft accounting(cases);
        const wintest::ScratchFolder folder;
        for (const std::string& fault : tablecases::RunScenario(scenario, vellix::Application::DefaultPlugInFolder(),
                                                                folder.Path() / "story.json")) {
            cases.Fail("keep-scenarios.txt " + fault);
        }
    }
}
