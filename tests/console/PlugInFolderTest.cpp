// What a plug-in folder holds beside the two plug-ins, through the built program: copies of a
// plug-in are each named, with the one taken and why; a library that ends the process that
// loads it is tried in a child first, refused with the signal, and the plug-ins beside it
// load; what a trial found is kept in the user's cache until the library changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "VellixRun.h"
#include "support/CaseName.h"
#include "support/FileContents.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

class PlugInFolder : public testing::Test {
protected:
    void SetUp() override {
        fFolder = fs::weakly_canonical(vxtest::MakeUniqueFolder("vellix-folder-"));
        fs::copy(VX_PLUGIN_DIR, Plugins(), fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(fFolder); }
    fs::path Plugins() const { return fFolder / "plugins"; }
    fs::path Cache() const { return fFolder / "cache" / "vellix" / "library-trials"; }
    // `vellix info` on the folder, with a cache of the test's own.
    vxtest::VellixRun Info(std::vector<std::string> environment = {}) const {
        environment.push_back("XDG_CACHE_HOME=" + (fFolder / "cache").string());
        return vxtest::RunVellixIn({"--plugins", Plugins().string(), "info"}, {.environment = environment});
    }
    fs::path fFolder;
};

struct FolderCase {
    const char* name;
    void (*arrange)(const fs::path& plugins);
    std::vector<std::string> environment;
    std::vector<std::string> refusals;  // each a line of standard error (as Filled fills it)
    const char* corvalleFrom;           // the library that Corvalle was loaded from
};

class FolderHolds : public PlugInFolder, public testing::WithParamInterface<FolderCase> {};

// "{plugins}/" stands for the folder, "{so}" for the suffix of a library on this system.
std::string Filled(std::string text, const fs::path& plugins) {
    for (std::size_t at = text.find("{plugins}/"); at != std::string::npos; at = text.find("{plugins}/")) {
        text.replace(at, 10, (plugins / "").string());
    }
    for (std::size_t at = text.find("{so}"); at != std::string::npos; at = text.find("{so}")) {
        text.replace(at, 4, vxtest::LibraryFile(""));
    }
    return text;
}

TEST_P(FolderHolds, ItsPlugInsLoadAndTheRestIsNamed) {
    const FolderCase& row = GetParam();
    row.arrange(Plugins());
    if (IsSkipped()) return;
    const auto run = Info(row.environment);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    std::string expected;
    for (const std::string& refusal : row.refusals) expected += "vellix: " + Filled(refusal, Plugins()) + "\n";
    // A checker's words about the trial's child come before vellix's.
    const std::string err =
        vxtest::Checker().empty() ? run.err : run.err.substr(std::min(run.err.size(), run.err.find("vellix: ")));
    EXPECT_EQ(err, expected);
    EXPECT_NE(run.out.find("2 plug-ins loaded"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("library:       " + Filled(row.corvalleFrom, Plugins()) + "\n"), std::string::npos)
        << run.out;
}

void CopyCorvalleAs(const fs::path& plugins, const char* name) {
    fs::copy_file(plugins / vxtest::LibraryFile("Corvalle"), plugins / vxtest::LibraryFile(name));
}

void AddCrashingLibrary([[maybe_unused]] const fs::path& plugins) {
#ifdef VX_CRASH_AT_LOAD
    fs::copy_file(VX_CRASH_AT_LOAD, plugins / "Broken.so");
#else
    GTEST_SKIP() << "a library that crashes as it loads is built for Linux alone";
#endif
}

// The sanitizers turn a crash into an abort of their own.
#ifdef VX_SANITIZED
constexpr const char* kSegfault = "signal 6 (Aborted)";
#else
constexpr const char* kSegfault = "signal 11 (Segmentation fault)";
#endif

INSTANTIATE_TEST_SUITE_P(
    Folders, FolderHolds,
    testing::Values(FolderCase{"ACopyThatSortsFirst",
                               [](const fs::path& plugins) { CopyCorvalleAs(plugins, "A-Corvalle"); },
                               {},
                               {"{plugins}/A-Corvalle{so}: refused: it holds plug-in ID 19969 (\"Corvalle\"), as "
                                "{plugins}/Corvalle{so} does, which is taken: it is named after the plug-in"},
                               "{plugins}/Corvalle{so}"},
                    FolderCase{"CopiesOfWhichNoneIsNamedAfterIt",
                               [](const fs::path& plugins) {
                                   CopyCorvalleAs(plugins, "B-Corvalle");
                                   fs::rename(plugins / vxtest::LibraryFile("Corvalle"),
                                              plugins / vxtest::LibraryFile("A-Corvalle"));
                               },
                               {},
                               {"{plugins}/B-Corvalle{so}: refused: it holds plug-in ID 19969 (\"Corvalle\"), as "
                                "{plugins}/A-Corvalle{so} does, which is taken: it comes first by name"},
                               "{plugins}/A-Corvalle{so}"},
                    FolderCase{"ALibraryThatCrashesAsItLoads",
                               AddCrashingLibrary,
                               {},
                               {std::string("{plugins}/Broken.so: refused: loading it killed a trial process with ") +
                                kSegfault + "; the other plug-ins load without it"},
                               "{plugins}/Corvalle{so}"},
                    FolderCase{
                        "ALibraryThatFailsAnAssertionAsItLoads",
                        AddCrashingLibrary,
                        {"VX_CRASH_SIGNAL=6"},
                        {"{plugins}/Broken.so: refused: loading it killed a trial process with signal 6 (Aborted); the "
                         "other plug-ins load without it"},
                        "{plugins}/Corvalle{so}"}),
    vxtest::CaseName());

TEST_F(PlugInFolder, ATrialIsKeptUntilTheLibraryChanges) {
    if (vxtest::kOnWindows) GTEST_SKIP() << "Windows tries no library out of process";
    ASSERT_EQ(Info().exitCode, 0);
    const std::string cache = vxtest::FileContents(Cache());
    ASSERT_EQ(cache.rfind("vellix library trials 1\n", 0), 0u) << cache;
    // A verdict in the cache stands for a trial: forged for Scrivel, it refuses Scrivel.
    const fs::path scrivel = Plugins() / vxtest::LibraryFile("Scrivel");
    std::istringstream lines(cache);
    std::string forged;
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with(" " + scrivel.string())) line.replace(0, line.find(' ', 9), "killed 11");
        forged += line + "\n";
    }
    std::ofstream(Cache()) << forged;
    const auto refused = Info();
    EXPECT_NE(refused.err.find(scrivel.string() + ": refused: loading it killed a trial process with signal 11"),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("when it was tried before"), std::string::npos) << refused.err;
    // Changed, the library is tried anew, and loads.
    fs::last_write_time(scrivel, fs::last_write_time(scrivel) + std::chrono::seconds(1));
    const auto tried = Info();
    EXPECT_EQ(tried.exitCode, 0) << tried.err;
    EXPECT_NE(tried.out.find("2 plug-ins loaded"), std::string::npos);
}

}  // namespace
