// Outside data that the readers accept but that would make Vellix crash, hang or run out of
// memory further on: each is refused with one clear message where it comes in, and the
// refusal leaves nothing alive behind it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "console/ConsoleSession.h"
#include "support/DamagedPlugIn.h"
#include "support/ScratchFolder.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;
using vxtest::Container;

// One folder per test process, since the tests of a table run at once.
class TempFolder : public vxtest::ScratchFolder {
public:
    TempFolder() : ScratchFolder(fs::temp_directory_path() / ("vellix-hostile-" + std::to_string(getpid()))) {}
};

vxtest::FileBytes Frame(double left, double top, double right, double bottom) {
    vxtest::FileBytes bytes;
    for (const double edge : {left, top, right, bottom}) {
        const auto bits = std::bit_cast<std::uint64_t>(edge);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    return bytes;
}

// Gives the widget whose frame the view stores as `frame` the frame `into`.
vxtest::Damage Reframe(std::uint32_t view, vxtest::FileBytes frame, vxtest::FileBytes into) {
    return [=](Container& c) {
        const std::size_t at = c.Find(501, view, frame);
        std::copy(into.begin(), into.end(), c.bytes.begin() + static_cast<std::ptrdiff_t>(at));
    };
}

const auto kOkButton = Frame(347, 12, 427, 32);     // in the English dialog, view 1101
const auto kWithNextBox = Frame(120, 20, 170, 40);  // in the English panel, view 1201
const auto kFromToBox = Frame(28, 35, 230, 47);     // in its group, at 15, 55

struct ViewCase {
    const char* name;
    vxtest::Damage damage;
    const char* view;  // opened: "panel" or "dialog"
    const char* message;
};

class HostileViewTest : public testing::TestWithParam<ViewCase> {};

TEST_P(HostileViewTest, IsRefusedWhenTheViewOpens) {
    TempFolder folder;
    vxtest::CopyPlugIns(folder.Path(), GetParam().damage);
    if (IsSkipped()) return;
    vellix::ConsoleOptions options;
    options.plugInFolder = folder.Path();
    vellix::ConsoleSession session(options);
    const auto& accounting = session.App().Objects().Accounting();
    const std::size_t objects = accounting.LiveObjects();
    const std::size_t references = accounting.OutstandingReferences();
    std::ostringstream out;
    session.Execute({"select", "2-4"}, out);
    try {
        session.Execute({"open", GetParam().view}, out);
        ADD_FAILURE() << "the " << GetParam().view << " opened";
    } catch (const vellix::ConsoleError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
    EXPECT_EQ(accounting.LiveObjects(), objects) << "objects leaked";
    EXPECT_EQ(accounting.OutstandingReferences(), references) << "references leaked";
}

constexpr double kHuge = 1e9;
constexpr double kPast32Bits = 2147483648.0;

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileViewTest,
    testing::Values(
        // The panel's locale index sends the dialog's hook to the dialog itself.
        ViewCase{"HookShowingItsOwnDialog",
                 [](Container& c) { vxtest::PutU32At(c.bytes, c.DataOf(503, 1200) + 12, 1101); }, "dialog",
                 "would show view 1101, which holds the hook itself: view 1101 → hook → view 1101"},
        ViewCase{"PanelIndexNamingTheDialog",
                 [](Container& c) { vxtest::PutU32At(c.bytes, c.DataOf(503, 1200) + 12, 1101); }, "panel",
                 "no attribute panel"},
        ViewCase{"ButtonAGigapixelWide", Reframe(1101, kOkButton, Frame(347, 12, kHuge, 32)), "dialog",
                 "the widget of class 0x0626 ID 0x0602 has a frame edge at 1e+09, beyond the 2048 pixels"},
        ViewCase{"ButtonPast32Bits", Reframe(1101, kOkButton, Frame(kPast32Bits, 12, kPast32Bits, 32)), "dialog",
                 "frame edge at 2.14748e+09"},
        ViewCase{"ButtonLeftOfEverything", Reframe(1101, kOkButton, Frame(-kHuge, 12, 427, 32)), "dialog",
                 "frame edge at -1e+09"},
        ViewCase{"ButtonWithoutAFrame", Reframe(1101, kOkButton, Frame(NAN, 12, 427, 32)), "dialog",
                 "frame edge at nan"},
        ViewCase{"EditBoxTenMillionWide", Reframe(1201, kWithNextBox, Frame(120, 20, 1e7, 40)), "panel",
                 "type 501 ID 1201"},
        // Each frame is within the limit, but the panel's origin adds to the box's.
        ViewCase{"CheckBoxPastTheLimitThroughItsGroup", Reframe(1201, kFromToBox, Frame(28, 35, 2040, 47)), "panel",
                 "frame edge at 2055"}),
    [](const testing::TestParamInfo<ViewCase>& param) { return std::string(param.param.name); });

// Names that are no regular file: each refused by its kind, without waiting on it.
struct FileCase {
    const char* name;
    void (*make)(const fs::path&);
    const char* kind;
};

const FileCase kNoRegularFiles[] = {
    {"Directory", [](const fs::path& path) { fs::create_directories(path); }, "it is a directory, not a regular file"},
    {"Fifo",
     []([[maybe_unused]] const fs::path& path) {
         if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoFifos;
#ifndef _WIN32
         ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
#endif
     },
     "it is a FIFO or pipe, not a regular file"},
    {"Missing", [](const fs::path&) {}, "No such file or directory"},
};

class NoRegularFileTest : public testing::TestWithParam<FileCase> {};

TEST_P(NoRegularFileTest, AsTheStoryIsRefusedByItsKind) {
    TempFolder folder;
    const fs::path story = folder.Path() / "story.json";
    GetParam().make(story);
    if (IsSkipped()) return;
    vellix::ConsoleOptions options;
    options.plugInFolder = VX_PLUGIN_DIR;
    options.storyFile = story;
    try {
        vellix::ConsoleSession session(options);
        ADD_FAILURE() << "the story opened";
    } catch (const vellix::ConsoleError& error) {
        EXPECT_EQ(std::string(error.what()), story.string() + ": cannot open the story file: " + GetParam().kind);
    }
}

// A stray entry among the libraries is reported, and the plug-ins beside it load.
TEST_P(NoRegularFileTest, AmongThePlugInsIsReportedAndTheOthersLoad) {
    TempFolder folder;
    vxtest::CopyPlugIns(folder.Path());
    const fs::path stray = folder.Path() / vxtest::LibraryFile("Stray");
    GetParam().make(stray);
    if (IsSkipped()) return;
    if (!fs::exists(fs::symlink_status(stray))) {
        if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoSymbolicLinks;
        fs::create_symlink(folder.Path() / "gone", stray);
    }
    vellix::Application app;
    const auto errors = app.LoadPlugIns(folder.Path());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], stray.string() + ": cannot open the library file: " + GetParam().kind);
    EXPECT_EQ(app.PlugIns().PlugIns().size(), 2u);
    EXPECT_EQ(app.Objects().Accounting().LiveObjects(), 1u) << "objects leaked";
    EXPECT_EQ(app.Objects().Accounting().OutstandingReferences(), 1u) << "references leaked";
}

INSTANTIATE_TEST_SUITE_P(Kinds, NoRegularFileTest, testing::ValuesIn(kNoRegularFiles),
                         [](const testing::TestParamInfo<FileCase>& param) { return std::string(param.param.name); });

}  // namespace
