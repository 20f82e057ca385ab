// One check of the loaded plug-ins decides what info reports and what the console accepts:
// a plug-in whose classes clash with another's, name an unknown parent or an implementation
// nobody registered, or whose records cannot hold, is refused in both, with the same line,
// and the other plug-ins go on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "cli/InfoCommand.h"
#include "console/ConsoleSession.h"
#include "support/DamagedPlugIn.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;
using vxtest::Container;

// Class description 13, of the string register 0x4E06, which no view names: its empty name
// takes one byte, then come the class, the parent and the bindings. Description 4, of
// kKeepTogetherObserverBoss, has a name of 26 bytes.
constexpr std::uint32_t kStringRegister = 13, kKeepTogether = 4;
constexpr std::size_t kClassAt = 1, kParentAt = 5, kKeepTogetherImplementationAt = 38;

vxtest::Damage Put(std::uint32_t type, std::uint32_t id, std::size_t at, std::uint32_t value) {
    return [=](Container& c) { vxtest::PutU32At(c.bytes, c.DataOf(type, id) + at, value); };
}

struct SetCase {
    const char* name;
    vxtest::Damage damage;
    const char* refusal;
};

class PlugInSetTest : public testing::TestWithParam<SetCase> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vellix-set-" + std::to_string(getpid()));
        fs::remove_all(folder);
        vxtest::CopyPlugIns(folder, GetParam().damage);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_P(PlugInSetTest, RefusesThePlugInAlikeInInfoAndTheConsole) {
    std::string refusal;
    {
        vellix::Application app;
        const std::vector<std::string> refusals = app.LoadPlugIns(folder);
        ASSERT_EQ(refusals.size(), 1u);
        refusal = refusals[0];
        EXPECT_NE(refusal.find((folder / vxtest::LibraryFile("Corvalle")).string()), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(GetParam().refusal), std::string::npos) << refusal;
        ASSERT_EQ(app.PlugIns().PlugIns().size(), 1u);
        EXPECT_EQ(app.PlugIns().PlugIns()[0]->version.name, "Scrivel");
        // What the refused plug-in registered and described went with it.
        EXPECT_TRUE(app.Objects().UnresolvedBindings().empty());
        EXPECT_EQ(app.Objects().Accounting().LiveObjects(), 1u) << "objects leaked";
        EXPECT_EQ(app.Objects().Accounting().OutstandingReferences(), 1u) << "references leaked";
    }
    std::ostringstream out, err;
    EXPECT_EQ(vellix::RunInfo(folder, out, err), 1);
    EXPECT_EQ(err.str(), "vellix: " + refusal + "\n");
    vellix::ConsoleOptions options;
    options.plugInFolder = folder;
    try {
        vellix::ConsoleSession session(options);
        ADD_FAILURE() << "the console started without Corvalle";
    } catch (const vellix::ConsoleError& error) {
        EXPECT_EQ(std::string(error.what()), folder.string() + ": the Keep Options plug-in (" +
                                                 vxtest::LibraryFile("Corvalle") + ") is not loaded\n  " + refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlugInSetTest,
    testing::Values(
        SetCase{"AClassOfScrivel", Put(100, kStringRegister, kClassAt, 0x2805),
                "refused: class 0x2805 kScrivelDialogBoss is described by both \"Scrivel\" and \"Corvalle\""},
        SetCase{"AClassOfVellix", Put(100, kStringRegister, kClassAt, 0x068B),
                "refused: class 0x068B kTitleCheckBoxWidgetBoss is described by both \"Vellix\" and \"Corvalle\""},
        SetCase{"AnUnknownParent", Put(100, kStringRegister, kParentAt, 0x7777),
                "refused: class 0x4E06 has the parent 0x7777, which no loaded plug-in describes"},
        SetCase{"AnUnresolvedBinding", Put(100, kKeepTogether, kKeepTogetherImplementationAt, 0x7777),
                "refused: class 0x4E0B binds interface 0x011A to implementation 0x7777, which no loaded plug-in "
                "registered"},
        SetCase{"PlugInIDZero", Put(119, 1, 4, 0), "the plug-in ID is 0, which names no plug-in"},
        SetCase{"ADependencyOnItself", Put(117, 1, 0, 0x4E01),
                "refused: \"Corvalle\" needs \"Scrivel\" (plug-in ID 19969), which cannot load either: they need "
                "each other in a cycle"}),
    [](const testing::TestParamInfo<SetCase>& param) { return std::string(param.param.name); });

}  // namespace

namespace {

TEST(StrayLibrary, IsReportedAndTheConsoleGoesOnWithTheOthers) {
    const fs::path folder = fs::temp_directory_path() / ("vellix-stray-" + std::to_string(getpid()));
    fs::remove_all(folder);
    vxtest::CopyPlugIns(folder);
    std::ofstream(folder / vxtest::LibraryFile("Stray")) << "not a library";
    vellix::ConsoleOptions options;
    options.plugInFolder = folder;
    {
        vellix::ConsoleSession session(options);
        const auto& accounting = session.App().Objects().Accounting();
        const std::size_t objects = accounting.LiveObjects(), references = accounting.OutstandingReferences();
        std::ostringstream err, out;
        session.ReportRefusals(err);
        // Linux refuses the file before the system's loader sees it; Windows' loader refuses it.
        EXPECT_EQ(err.str(),
                  "vellix: " + (folder / vxtest::LibraryFile("Stray")).string() +
                      (vxtest::kOnWindows ? ": not a loadable library: error 193: Bad EXE format for %1.\n"
                                          : ", offset 0: expected an ELF header of 64 bytes, the file has 13\n"));
        session.Execute({"open", "panel"}, out);
        session.Execute({"close"}, out);
        EXPECT_EQ(accounting.LiveObjects(), objects) << "objects leaked";
        EXPECT_EQ(accounting.OutstandingReferences(), references) << "references leaked";
    }
    fs::remove_all(folder);
}

}  // namespace

namespace {

// What info says of the creator records when there are none, when Scrivel cannot read them,
// and when a creator's class gives no record.
struct CreatorCase {
    const char* name;
    const char* removed;  // the library taken out of the copied plug-ins, or ""
    vxtest::Damage damage;
    const char* said;
    int exitCode;
};

// The dialog's creator class binds kViewCreatorDataIID (0x2807) to its creator record
// (0x4E05); the plug-in's file data (0x4E03) is no such record.
void BindCreatorToFileData(Container& c) {
    vxtest::PutU32At(c.bytes, c.Find(100, 2, {0x07, 0x28, 0, 0, 0x05, 0x4E, 0, 0}) + 4, 0x4E03);
}

const CreatorCase kCreatorCases[] = {
    {"NoPlugInPublishesViews", "Corvalle", {}, "Creator records, as Scrivel reads them:\n  none: no class binds", 0},
    {"ScrivelIsMissing",
     "Scrivel",
     {},
     "Creator records, as Scrivel reads them:\n  none read: Scrivel offers no panels: ",
     1},
    {"ACreatorClassGivesNoRecord", "", BindCreatorToFileData,
     ": its object carries no view-creator record (kViewCreatorDataIID)\n", 0},
};

class InfoCreatorTest : public testing::TestWithParam<CreatorCase> {};

TEST_P(InfoCreatorTest, SaysWhyThereAreNoRecordsToShow) {
    const fs::path folder = fs::temp_directory_path() / ("vellix-creators-" + std::to_string(getpid()));
    fs::remove_all(folder);
    vxtest::CopyPlugIns(folder, GetParam().damage);
    if (*GetParam().removed) fs::remove(folder / vxtest::LibraryFile(GetParam().removed));
    std::ostringstream out, err;
    EXPECT_EQ(vellix::RunInfo(folder, out, err), GetParam().exitCode) << err.str();
    EXPECT_NE(out.str().find(GetParam().said), std::string::npos) << out.str();
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, InfoCreatorTest, testing::ValuesIn(kCreatorCases),
                         [](const testing::TestParamInfo<CreatorCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
