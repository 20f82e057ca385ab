// The scenarios of tests/cases/keep-scenarios.txt on the DLLs of this layout: the host's
// widgets take each step as a person's click, typing or pick, on the panel or the dialog
// that Scrivel opened, and the story must end with the settings that the Linux build's run
// of the same file through the shared session ends with.
#include <vector>

#include "ScenarioRun.h"
#include "io/RegularFile.h"

WINTEST(scenarios, EveryScenarioEndsWithTheSettingsItExpects) {
    const std::string text = vellix::ReadRegularFile(VX_KEEP_SCENARIOS, 1 << 20, "scenario file");
    const std::vector<tablecases::Scenario> scenarios = tablecases::ReadScenarios(text, VX_KEEP_SCENARIOS);
    cases.Expect(!scenarios.empty(), "the file holds scenarios");
    for (const tablecases::Scenario& scenario : scenarios) {
        cases.Case(scenario.name);
        wintest::LoadedHost host(cases);
        wintest::ScenarioRun run(host, scenario);
        for (const tablecases::ScenarioStep& step : scenario.steps) {
            if (step.kind == tablecases::ScenarioStep::Kind::kExpect) {
                run.Expect(cases, step);
            } else if (const std::string fault = run.Take(step); !fault.empty()) {
                cases.Fail("line " + std::to_string(step.line) + ": " + fault);
                break;
            }
        }
    }
}
