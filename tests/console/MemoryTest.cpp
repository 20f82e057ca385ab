// Memory that runs out never loses work or claims what did not happen, through the built
// program. Under a limit of its address space, loading, laying out and drawing a long story
// each end with a message that names the step, exit 1, and write nothing. With one allocation
// made to fail on purpose, at every allocation of a command in turn, the panel opens whole or
// not at all, and an edit is told as applied exactly when the story holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "VellixRun.h"
#include "support/CaseName.h"
#include "support/FileContents.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

// A story of 34 MB: 110 000 paragraphs of 300 characters.
fs::path LongStory(const fs::path& folder) {
    const fs::path story = folder / "long.json";
    std::ofstream out(story);
    out << R"({"paragraphs": [)";
    const std::string text(300, 'x');
    for (int i = 0; i < 110'000; ++i) out << (i ? "," : "") << R"({"text": ")" << text << R"("})";
    out << "]}";
    return story;
}

struct LimitedRun {
    const char* name;
    std::vector<std::string> arguments;  // "{story}" and "{dir}" stand for the test's story and folder
    std::string script;
    const char* written;  // the file the run writes, within {dir}; none when empty
};

class MemoryLimit : public testing::TestWithParam<LimitedRun> {};

TEST_P(MemoryLimit, EndsEachStepWithAMessageAndWritesNothing) {
    if (const std::string why = vxtest::MemoryLimitUnusable(); !why.empty()) GTEST_SKIP() << why;
    const fs::path folder = vxtest::MakeUniqueFolder("vellix-memory-");
    const fs::path story = LongStory(folder);
    std::vector<std::string> arguments;
    for (std::string argument : GetParam().arguments) {
        if (argument == "{story}") argument = story.string();
        if (argument.starts_with("{dir}")) argument = (folder / argument.substr(6)).string();
        arguments.push_back(argument);
    }
    bool loadFailed = false;
    bool laterStepFailed = false;
    for (const long limitMiB : {40, 100, 200, 400}) {
        SCOPED_TRACE(std::to_string(limitMiB) + " MiB");
        const auto run = vxtest::RunVellixIn(arguments, {.script = GetParam().script, .memoryKiB = limitMiB * 1024});
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << "ended by a signal or with " << run.exitCode;
        EXPECT_EQ(run.err.find("bad_alloc"), std::string::npos) << run.err;
        if (run.exitCode == 1) {
            EXPECT_EQ(run.err.rfind("vellix: ", 0), 0u) << run.err;
            EXPECT_NE(run.err.find("not enough memory"), std::string::npos) << run.err;
            const bool load =
                run.err.find("not enough memory to load " + story.string() + ": it needs about ") != std::string::npos;
            loadFailed = loadFailed || load;
            laterStepFailed = laterStepFailed || !load;
            if (*GetParam().written) {
                EXPECT_FALSE(fs::exists(folder / GetParam().written)) << "written after all";
            }
        }
        EXPECT_EQ(vxtest::EntriesIn(folder), *GetParam().written && run.exitCode == 0 ? 2u : 1u)
            << "a temporary file was left";
        if (*GetParam().written) fs::remove(folder / GetParam().written);
    }
    fs::remove_all(folder);
    EXPECT_TRUE(loadFailed) << "no limit was small enough to stop the loading";
    EXPECT_TRUE(laterStepFailed) << "no limit let the loading through and stopped the step after it";
}

INSTANTIATE_TEST_SUITE_P(Steps, MemoryLimit,
                         testing::Values(LimitedRun{"ConsoleLayout",
                                                    {"--plugins", VX_PLUGIN_DIR, "console", "--story", "{story}",
                                                     "--script", "{script}"},
                                                    "layout\n",
                                                    ""},
                                         LimitedRun{"RenderLayout",
                                                    {"--plugins", VX_PLUGIN_DIR, "render", "--layout", "--story",
                                                     "{story}", "-o", "{dir}/pages.svg"},
                                                    "",
                                                    "pages.svg"}),
                         vxtest::CaseName());

// One allocation that fails at every allocation of one command of the script in turn.
struct FailedAllocation {
    const char* name;
    const char* kind;         // "runtime": the runtime's (the plug-ins' objects); "any": every operator new
    std::size_t commandLine;  // the command whose allocations fail, from 1
    long stride = 1;          // every allocation, or every so many
};

constexpr const char* kScript = "select 2-4\nopen panel\nshow --json\ntype with-next 2\nstory --json\n";
constexpr std::size_t kOpenLine = 2;

// The keep-with-next of paragraphs 2 to 4 in the story that `story --json` printed last.
std::vector<int> WithNext(const vxtest::VellixRun& run) {
    const auto objects = run.Json();
    if (objects.empty()) return {};
    std::vector<int> values;
    for (int paragraph = 2; paragraph <= 4; ++paragraph) {
        values.push_back(objects.back().at("paragraphs").at(paragraph - 1).at("keepWithNext"));
    }
    return values;
}

const std::vector<std::string> kConsoleArguments = {"--plugins", VX_PLUGIN_DIR, "console",
                                                    "--script",  "{script}",    "--keep-going"};

// A whole run of the script with its allocations counted, and the allocations that the
// script's command on `line` (from 2) made: the first and the last, of the kind given.
struct CountedRun {
    vxtest::VellixRun run;
    long first = 0;
    long last = 0;
};

CountedRun CountAllocations(const std::string& library, const std::string& script, const std::string& kind,
                            std::size_t line) {
    // The allocations so far at each command's end, as "ANY RUNTIME", a line a command.
    const fs::path counts = vxtest::ProcessTempPath("allocations.txt");
    CountedRun counted;
    counted.run = vxtest::RunVellixIn(
        kConsoleArguments,
        {.script = script, .environment = {"LD_PRELOAD=" + library, "VX_COUNT_ALLOCATIONS=" + counts.string()}});
    std::istringstream lines(vxtest::FileContents(counts));
    fs::remove(counts);
    std::vector<std::pair<long, long>> atEnd;
    for (long any = 0, runtime = 0; lines >> any >> runtime;) atEnd.emplace_back(any, runtime);
    if (atEnd.size() <= line) {
        ADD_FAILURE() << "the script's commands were not counted";
        return counted;
    }
    const bool runtime = kind == "runtime";
    counted.first = (runtime ? atEnd[line - 2].second : atEnd[line - 2].first) + 1;
    counted.last = runtime ? atEnd[line - 1].second : atEnd[line - 1].first;
    EXPECT_LT(counted.first, counted.last) << "the command made no allocation";
    return counted;
}

vxtest::VellixRun RunFailingAllocation(const std::string& library, const std::string& script, const std::string& kind,
                                       long nth) {
    return vxtest::RunVellixIn(
        kConsoleArguments,
        {.script = script,
         .environment = {"LD_PRELOAD=" + library, "VX_FAIL_ALLOCATION=" + kind + ":" + std::to_string(nth)}});
}

class OneFailedAllocation : public testing::TestWithParam<FailedAllocation> {};

TEST_P(OneFailedAllocation, NeverClaimsWhatDidNotHappen) {
    std::string unusable;
    const std::string library = vxtest::AllocationFaultsLibrary(unusable);
    if (library.empty()) GTEST_SKIP() << unusable;
    const std::size_t line = GetParam().commandLine;
    const CountedRun counted = CountAllocations(library, kScript, GetParam().kind, line);
    const auto& whole = counted.run;
    ASSERT_EQ(whole.Json().size(), 2u) << whole.out << whole.err;
    const nlohmann::json wholePanel = whole.Json().front();
    if (HasFailure()) return;
    for (long nth = counted.first; nth <= counted.last; nth += GetParam().stride) {
        SCOPED_TRACE(std::string(GetParam().kind) + " allocation " + std::to_string(nth));
        const auto run = RunFailingAllocation(library, kScript, GetParam().kind, nth);
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.err;
        EXPECT_EQ((run.out + run.err).find("bad_alloc"), std::string::npos) << run.err;
        const bool opened = run.out.find("Opened the Keep Options panel") != std::string::npos ||
                            run.out.find("`open` was done") != std::string::npos;
        const auto shown = run.Json();
        const bool applied = run.out.find("keep with next 0 \u2192 2") != std::string::npos ||
                             run.out.find("`type` was applied") != std::string::npos;
        // Nothing claims a panel that did not open, or an edit that the story does not hold; a
        // panel that opened while memory ran out opened whole, and takes the edit.
        if (!opened) {
            EXPECT_FALSE(applied) << run.out;
        } else if (line == kOpenLine) {
            ASSERT_FALSE(shown.empty()) << run.out << run.err;
            EXPECT_EQ(shown.front(), wholePanel) << "the panel opened with a part missing";
            EXPECT_TRUE(applied) << run.out << run.err;
        }
        if (run.err.find("could not be taken back") != std::string::npos) continue;
        // A line that could not be read ends the script there, before the story is listed.
        if (shown.empty() || !shown.back().contains("paragraphs")) {
            EXPECT_NE(run.err.find("cannot read the line: not enough memory to read it"), std::string::npos) << run.err;
            EXPECT_FALSE(applied);
            continue;
        }
        const std::vector<int> expected = applied ? std::vector<int>{2, 2, 2} : std::vector<int>{0, 1, 0};
        EXPECT_EQ(WithNext(run), expected) << run.out << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, OneFailedAllocation,
                         testing::Values(FailedAllocation{"ObjectsOfThePanelAsItOpens", "runtime", 2},
                                         // Every fifth of the view's many thousand.
                                         FailedAllocation{"AnythingAsThePanelOpens", "any", 2, 5},
                                         FailedAllocation{"AnythingAsAnEditIsAppliedAndTold", "any", 4}),
                         vxtest::CaseName());

// An edit and the step that takes it back are made together or not at all: whichever
// allocation of `type` fails, `undo` after it leaves the story as it was before the edit,
// and nothing the edit wrote is left standing.
TEST(OneFailedAllocationInAnEdit, LeavesAStepThatUndoTakesBackWhole) {
    std::string unusable;
    const std::string library = vxtest::AllocationFaultsLibrary(unusable);
    if (library.empty()) GTEST_SKIP() << unusable;
    const std::string script = "select 2-4\nopen panel\ntype with-next 2\nundo\nstory --json\n";
    const CountedRun counted = CountAllocations(library, script, "any", 3);
    ASSERT_NE(counted.run.out.find("Undid"), std::string::npos) << counted.run.out;
    ASSERT_EQ(WithNext(counted.run), (std::vector<int>{0, 1, 0}));
    if (HasFailure()) return;
    for (long nth = counted.first; nth <= counted.last; ++nth) {
        SCOPED_TRACE("allocation " + std::to_string(nth));
        const auto run = RunFailingAllocation(library, script, "any", nth);
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.err;
        EXPECT_EQ(run.err.find("could not be taken back"), std::string::npos) << run.err;
        const auto shown = run.Json();
        if (shown.empty() || !shown.back().contains("paragraphs")) {
            EXPECT_NE(run.err.find("cannot read the line: not enough memory to read it"), std::string::npos) << run.err;
            continue;
        }
        EXPECT_EQ(WithNext(run), (std::vector<int>{0, 1, 0})) << run.out << run.err;
    }
}

// The dialog's OK and the step that takes it back are made together or not at all. Whichever
// allocation of a command of the dialog fails, the story after `ok` either holds all that the
// dialog applied, told as applied, and one `undo` takes all of it back; or it holds nothing of
// the dialog, and there is nothing to undo. A dialog left open is cancelled.
class OneFailedAllocationInTheDialog : public testing::TestWithParam<FailedAllocation> {};

TEST_P(OneFailedAllocationInTheDialog, AppliesTheOkWithItsStepOrNothing) {
    std::string unusable;
    const std::string library = vxtest::AllocationFaultsLibrary(unusable);
    if (library.empty()) GTEST_SKIP() << unusable;
    const std::string script =
        "select 2-4\nopen dialog\ntype with-next 2\npreview on\nok\ncancel\nstory --json\nundo\nstory --json\n";
    const CountedRun counted = CountAllocations(library, script, GetParam().kind, GetParam().commandLine);
    ASSERT_EQ(counted.run.Json().size(), 2u) << counted.run.out << counted.run.err;
    ASSERT_NE(counted.run.out.find("Applied the dialog's settings and closed it."), std::string::npos);
    if (HasFailure()) return;
    for (long nth = counted.first; nth <= counted.last; nth += GetParam().stride) {
        SCOPED_TRACE(std::string(GetParam().kind) + " allocation " + std::to_string(nth));
        const auto run = RunFailingAllocation(library, script, GetParam().kind, nth);
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.err;
        EXPECT_EQ((run.out + run.err).find("bad_alloc"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("could not be taken back"), std::string::npos) << run.err;
        const auto shown = run.Json();
        if (shown.size() != 2u) {
            EXPECT_NE(run.err.find("cannot read the line: not enough memory to read it"), std::string::npos)
                << run.out << run.err;
            continue;
        }
        // An OK of a dialog whose typed number was lost applies nothing, and leaves no step.
        const bool applied = (run.out.find("Applied the dialog's settings and closed it.") != std::string::npos &&
                              run.out.find("the dialog's settings are the story's already") == std::string::npos) ||
                             run.out.find("`ok` was applied") != std::string::npos ||
                             run.out.find("`ok` was done") != std::string::npos;
        std::vector<int> afterOk;
        for (int paragraph = 2; paragraph <= 4; ++paragraph) {
            afterOk.push_back(shown.front().at("paragraphs").at(paragraph - 1).at("keepWithNext"));
        }
        EXPECT_EQ(afterOk, (applied ? std::vector<int>{2, 2, 2} : std::vector<int>{0, 1, 0})) << run.out << run.err;
        const bool undid = run.out.find("Undid") != std::string::npos;
        EXPECT_EQ(undid, applied) << run.out << run.err;
        if (!applied) {
            EXPECT_NE(run.out.find("nothing to undo"), std::string::npos) << run.out << run.err;
        }
        EXPECT_EQ(WithNext(run), (std::vector<int>{0, 1, 0})) << run.out << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, OneFailedAllocationInTheDialog,
                         testing::Values(FailedAllocation{"AsTheDialogOpens", "runtime", 2},
                                         // Every fifth of the dialog's many thousand.
                                         FailedAllocation{"AnythingAsTheDialogOpens", "any", 2, 5},
                                         FailedAllocation{"AsATypedNumberWaitsForOk", "any", 3},
                                         FailedAllocation{"AsPreviewApplies", "any", 4},
                                         FailedAllocation{"AsOkApplies", "any", 5}),
                         vxtest::CaseName());

}  // namespace
