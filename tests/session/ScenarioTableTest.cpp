// The scenarios of tests/cases/keep-scenarios.txt through the shared session, on a story
// file made from each scenario's paragraphs: the settings each scenario expects are those
// the Windows-layout runner must reach too. Each ends with every allocation returned and
// every observer detached.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "cases/KeepScenarios.h"
#include "io/RegularFile.h"
#include "session/KeepSession.h"
#include "support/CaseName.h"
#include "support/ScratchFolder.h"
#include "support/TestPlatform.h"
#include "vx/CObserver.h"
#include "vx/Memory.h"
#include "vx/WBaseResourceAccess.h"
#include "vx/ids/VellixIDs.h"

namespace tablecases {
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }
}  // namespace tablecases

namespace {

using tablecases::KeepSettings;
using tablecases::Scenario;
using tablecases::ScenarioStep;

const ClassID kSettingClasses[] = {kKeepWithNextNLinesAttributeBoss, kKeepTogetherAttributeBoss,
                                   kKeepAllLinesAttributeBoss,       kKeepFirstNLinesAttributeBoss,
                                   kKeepLastNLinesAttributeBoss,     kBreakBeforeAttributeBoss};
const char* const kStartNames[] = {"anywhere",   "next-column",   "next-page",
                                   "next-frame", "next-odd-page", "next-even-page"};

std::vector<Scenario> FileScenarios() {
    const std::string text = vellix::ReadRegularFile(VX_KEEP_SCENARIOS, 1 << 20, "scenario file");
    return tablecases::ReadScenarios(text, VX_KEEP_SCENARIOS);
}

std::string StoryJson(const Scenario& scenario) {
    std::string json = R"({"name": "Scenario", "paragraphs": [)";
    for (std::size_t i = 0; i < scenario.paragraphs.size(); ++i) {
        const KeepSettings& s = scenario.paragraphs[i];
        json += (i ? ", " : "") + std::string(R"({"text": "Paragraph )") + std::to_string(i + 1) +
                R"(", "keepWithNext": )" + std::to_string(s[0]) + R"(, "keepTogether": )" + (s[1] ? "true" : "false") +
                R"(, "keepAllLines": )" + (s[2] ? "true" : "false") + R"(, "keepFirst": )" + std::to_string(s[3]) +
                R"(, "keepLast": )" + std::to_string(s[4]) + R"(, "start": ")" + kStartNames[s[5]] + R"("})";
    }
    return json + "]}";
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

TEST_P(ScenarioTable, EndsWithTheSettingsItExpects) {
    const Scenario& scenario = GetParam();
    const vxtest::ScratchFolder folder(vxtest::MakeUniqueFolder("vx-scenario-"));
    const std::filesystem::path story = folder.Path() / "story.json";
    std::ofstream(story) << StoryJson(scenario);
    vellix::SessionOptions options;
    options.plugInFolder = VX_PLUGIN_DIR;
    options.storyFile = story;
    vellix::KeepSession session(options);
    for (const ScenarioStep& step : scenario.steps) {
        SCOPED_TRACE("keep-scenarios.txt:" + std::to_string(step.line));
        vellix::SessionResult result;
        switch (step.kind) {
            case ScenarioStep::Kind::kSelect:
                result = session.Select(step.text);
                break;
            case ScenarioStep::Kind::kOpenPanel:
                result = session.Open(vellix::ViewKind::kPanel);
                break;
            case ScenarioStep::Kind::kOpenDialog:
                result = session.Open(vellix::ViewKind::kDialog);
                break;
            case ScenarioStep::Kind::kType:
                result = session.Type(step.control, step.text);
                break;
            case ScenarioStep::Kind::kClick:
                result = session.Click(step.control);
                break;
            case ScenarioStep::Kind::kPick:
                result = session.Pick(step.control, std::to_string(step.number));
                break;
            case ScenarioStep::Kind::kOk:
            case ScenarioStep::Kind::kCancel:
                result = session.Finish(step.kind == ScenarioStep::Kind::kOk);
                break;
            case ScenarioStep::Kind::kExpect: {
                vellix::Paragraph* paragraph = session.CurrentDocument().GetStory().GetParagraph(step.number - 1);
                ASSERT_NE(paragraph, nullptr);
                for (std::size_t i = 0; i < std::size(kSettingClasses); ++i) {
                    EXPECT_EQ(paragraph->GetAttribute(kSettingClasses[i]), step.settings[i]) << "setting " << i;
                }
                break;
            }
        }
        EXPECT_FALSE(result.refused) << result.reason;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioTable, testing::ValuesIn(FileScenarios()), vxtest::CaseName());

}  // namespace
