// The session knows the Keep Options plug-in only by what it publishes: its controls by the
// names of the ID table that vxrc writes from the plug-in's ID header, the plug-in by the name
// in its version record, and its panel and dialog by the classes that carry creator records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "plugin/CorvalleID.h"
#include "session/ControlNames.h"
#include "session/KeepSession.h"
#include "session/ViewCreators.h"
#include "support/DamagedPlugIn.h"
#include "support/ScratchFolder.h"
#include "vx/CObserver.h"
#include "vx/Memory.h"
#include "vx/ids/VellixIDs.h"

namespace {

namespace fs = std::filesystem;
using vellix::ViewKind;
using vxtest::Container;

// The compiler reads the plug-in's header here; the session reads the table vxrc wrote.
TEST(ControlNamesTest, EveryNameStandsForTheWidgetIDOfTheHeaders) {
    const struct {
        const char* shortName;
        const char* idName;
        WidgetID widgetID;
    } controls[] = {
        {"with-next", "kKeepWithNextLinesWidgetID", kKeepWithNextLinesWidgetID},
        {"together", "kKeepTogetherWidgetID", kKeepTogetherWidgetID},
        {"all-lines", "kKeepAllLinesWidgetID", kKeepAllLinesWidgetID},
        {"start-end", "kKeepFromToWidgetID", kKeepFromToWidgetID},
        {"first", "kKeepFirstNLinesWidgetID", kKeepFirstNLinesWidgetID},
        {"last", "kKeepLastNLinesWidgetID", kKeepLastNLinesWidgetID},
        {"start-para", "kBreakBeforeWidgetID", kBreakBeforeWidgetID},
        {"ok", "kOKButtonWidgetID", kOKButtonWidgetID},
        {"cancel", "kCancelButtonWidgetID", kCancelButtonWidgetID},
        {"preview", "kPreviewButtonWidgetID", kPreviewButtonWidgetID},
    };
    ASSERT_EQ(vellix::ControlNames().size(), std::size(controls));
    for (const auto& control : controls) {
        const vellix::ControlName* byShortName = vellix::FindControl(control.shortName);
        ASSERT_NE(byShortName, nullptr) << control.shortName;
        EXPECT_EQ(byShortName->widgetID, control.widgetID) << control.shortName;
        EXPECT_EQ(vellix::FindControl(control.idName), byShortName) << control.idName;
        EXPECT_EQ(vellix::NameOfControl(control.widgetID), byShortName) << control.shortName;
    }
    EXPECT_EQ(vellix::FindControl("kKeepLinesGroupWidgetID"), nullptr);
}

class PublishedViewsTest : public testing::Test {
protected:
    void SetUp() override { fMemoryBefore = vx::LiveAllocations(); }
    void TearDown() override {
        EXPECT_EQ(vx::LiveAllocations(), fMemoryBefore) << "memory leaked";
        EXPECT_EQ(vx::AutoAttachedObservers(), 0u) << "an observer stayed attached";
    }

    std::size_t fMemoryBefore = 0;
};

TEST_F(PublishedViewsTest, TheCreatorRecordsNameTheViewsAndTheirClassesTellPanelFromDialog) {
    vellix::Application app;
    ASSERT_EQ(app.LoadPlugIns(VX_PLUGIN_DIR), std::vector<std::string>{});
    const auto& accounting = app.Objects().Accounting();
    const std::size_t objects = accounting.LiveObjects();
    const std::size_t references = accounting.OutstandingReferences();
    std::vector<vellix::CreatorRecord> keepOptions;
    for (const vellix::CreatorRecord& record : vellix::ReadCreatorRecords(app.Objects())) {
        EXPECT_EQ(record.fault, "") << record.creatorClass;
        if (record.plugIn == kCorvallePluginID) keepOptions.push_back(record);
    }
    ASSERT_EQ(keepOptions.size(), 2u);
    const struct {
        ClassID creatorClass;
        ResourceID viewIndex;
        ResourceID idList;
        ViewKind kind;
    } expected[] = {
        {kKeepDialogBoss, kKeepDialogViewIndexRsrcID, kKeepDialogIDListRsrcID, ViewKind::kDialog},
        {kKeepDialogHookBoss, kKeepPanelViewIndexRsrcID, kKeepDialogHookIDListRsrcID, ViewKind::kPanel},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(keepOptions[i].creatorClass, expected[i].creatorClass);
        EXPECT_EQ(keepOptions[i].viewIndex, expected[i].viewIndex);
        EXPECT_EQ(keepOptions[i].kind, 1);
        EXPECT_EQ(keepOptions[i].idList, expected[i].idList);
        EXPECT_EQ(vellix::KindOfCreator(app.Objects().Classes(), expected[i].creatorClass), expected[i].kind);
    }
    EXPECT_EQ(vellix::KindOfCreator(app.Objects().Classes(), kKeepTogetherObserverBoss), ViewKind::kNone);
    EXPECT_EQ(accounting.LiveObjects(), objects) << "objects leaked";
    EXPECT_EQ(accounting.OutstandingReferences(), references) << "references leaked";
}

// Each row changes what the plug-in publishes; the session follows what it says.
struct PublishedCase {
    const char* name;
    vxtest::Damage damage;
    const char* startError;  // the session refuses to start with this, or "" when it starts
    bool panelOpens;
    bool dialogOpens;
};

// The dialog's class description binds the dialog controller (0x0611 to 0x2812) first.
void UnbindDialogController(Container& c) {
    vxtest::PutU32At(c.bytes, c.Find(100, 2, {0x11, 0x06, 0, 0, 0x12, 0x28, 0, 0}), 0x7777);
}

const PublishedCase kPublishedCases[] = {
    {"AsBuilt", {}, "", true, true},
    // The name in the version record (at offset 32) is what the session looks for.
    {"VersionRecordNamesAnotherPlugIn", [](Container& c) { c.bytes[c.DataOf(119, 1) + 39] = 'o'; },
     "the Keep Options plug-in (Corvalle", false, false},
    // A class that carries a creator record but opens no dialog is no dialog's creator.
    {"DialogCreatorWithoutDialogController", UnbindDialogController, "", true, false},
    // The records name plug-in 0x4E01; under another ID in its version record, they name
    // views of no loaded plug-in.
    {"VersionRecordWithAnotherPlugInID", [](Container& c) { vxtest::PutU32At(c.bytes, c.DataOf(119, 1) + 4, 0x4E77); },
     "", false, false},
};

class PublishedCaseTest : public PublishedViewsTest, public testing::WithParamInterface<PublishedCase> {};

TEST_P(PublishedCaseTest, TheSessionOpensWhatThePlugInPublishes) {
    const vxtest::ScratchFolder folder(fs::temp_directory_path() / ("vellix-published-" + std::to_string(getpid())));
    vxtest::CopyPlugIns(folder.Path(), GetParam().damage);
    vellix::SessionOptions options;
    options.plugInFolder = folder.Path();
    if (*GetParam().startError) {
        try {
            vellix::KeepSession session(options);
            ADD_FAILURE() << "the session started";
        } catch (const vellix::SessionError& error) {
            EXPECT_NE(std::string(error.what()).find(GetParam().startError), std::string::npos) << error.what();
        }
        return;
    }
    vellix::KeepSession session(options);
    for (const ViewKind kind : {ViewKind::kPanel, ViewKind::kDialog}) {
        const bool opens = kind == ViewKind::kPanel ? GetParam().panelOpens : GetParam().dialogOpens;
        const vellix::SessionResult opened = session.Open(kind);
        EXPECT_EQ(!opened.refused, opens) << opened.reason;
        if (!opened.refused) {
            EXPECT_EQ(session.OpenViewKind(), kind);
            EXPECT_FALSE(session.Close().refused);
        } else {
            const std::string noun = kind == ViewKind::kPanel ? "panel" : "dialog";
            EXPECT_EQ(opened.reason,
                      "the Keep Options plug-in publishes no " + noun + ": no creator record of it names such views");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PublishedCaseTest, testing::ValuesIn(kPublishedCases),
                         [](const testing::TestParamInfo<PublishedCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
