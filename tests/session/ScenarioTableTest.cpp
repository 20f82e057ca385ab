// The scenarios of tests/cases/keep-scenarios.txt through the shared session, on a story
// file made from each scenario's paragraphs: every answer and every setting as the file
// says, which the Windows-layout runner must reach too. Each ends with every allocation
// returned and every observer detached.
#include <gtest/gtest.h>

#include "cases/KeepScenarios.h"
#include "cases/ScenarioSession.h"
#include "io/RegularFile.h"
#include "support/CaseName.h"
#include "support/ScratchFolder.h"
#include "support/TestPlatform.h"
#include "vx/CObserver.h"
#include "vx/Memory.h"
#include "vx/WBaseResourceAccess.h"

namespace tablecases {
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }
}  // namespace tablecases

namespace {

using tablecases::Scenario;

std::vector<Scenario> FileScenarios() {
    const std::string text = vellix::ReadRegularFile(VX_KEEP_SCENARIOS, 1 << 20, "scenario file");
    return tablecases::ReadScenarios(text, VX_KEEP_SCENARIOS);
}

class ScenarioTable : public testing::TestWithParam<Scenario> {
protected:
    void TearDown() override {
        EXPECT_EQ(vx::LiveAllocations(), memoryBefore) << "memory leaked";
        EXPECT_EQ(vx::AutoAttachedObservers(), 0u) << "an observer stayed attached";
        EXPECT_EQ(vx::OpenResourceAccesses(), 0u) << "a resource access was left open";
    }
    std::size_t memoryBefore = vx::LiveAllocations();
};

TEST_P(ScenarioTable, AnswersAndEndsAsTheFileSays) {
    const vxtest::ScratchFolder folder(vxtest::MakeUniqueFolder("vx-scenario-"));
    for (const std::string& fault : tablecases::RunScenario(GetParam(), VX_PLUGIN_DIR, folder.Path() / "story.json")) {
        ADD_FAILURE() << "keep-scenarios.txt " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioTable, testing::ValuesIn(FileScenarios()), vxtest::CaseName());

}  // namespace
