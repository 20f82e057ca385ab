// A malformed string table is never passed over in silence: a plug-in file that carries one
// is refused, with the reader's words, by `vellix info` and the console; a string-register
// service whose tables cannot be registered is reported with the refusals when the plug-ins
// load, and in the answer to a change of locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../console/VellixRun.h"
#include "objects/HostFactory.h"
#include "session/KeepSession.h"
#include "support/DamagedPlugIn.h"
#include "support/HostFixture.h"
#include "support/TestPlatform.h"
#include "vx/CStringRegister.h"
#include "vx/WBaseResourceAccess.h"
#include "vx/ids/VellixIDs.h"

namespace {

namespace fs = std::filesystem;

// The empty string table that locales 1 to 5 use, counted past its data.
constexpr const char* kBrokenTable = "type 504 ID 1601";
void BreakTheEmptyStringTable(vxtest::Container& c) { vxtest::PutU32At(c.bytes, c.DataOf(504, 1601) + 8, 5); }

// A folder with the built Scrivel and a copy of Corvalle whose empty string table is broken.
fs::path FolderWithABrokenStringTable() {
    const fs::path folder = vxtest::MakeUniqueFolder("vellix-broken-strings-");
    for (const char* plugIn : {"Scrivel", "Corvalle"}) {
        fs::copy_file(vxtest::BuiltPlugInFolder() / vxtest::LibraryFile(plugIn), folder / vxtest::LibraryFile(plugIn));
    }
    vxtest::DamageLibrary(folder / vxtest::LibraryFile("Corvalle"), &BreakTheEmptyStringTable);
    return folder;
}

bool Mentions(const std::vector<std::string>& lines, const std::string& words) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(words) != std::string::npos; });
}

TEST(BrokenStringTableEndToEnd, InfoAndTheConsoleSayWhichTableAndWhy) {
    const fs::path folder = FolderWithABrokenStringTable();
    if (testing::Test::IsSkipped()) return;
    const vxtest::VellixRun info = vxtest::RunVellix({"info", "--plugins", folder.string()});
    const vxtest::VellixRun console =
        vxtest::RunVellix({"console", "--plugins", folder.string(), "--script", "{script}"}, "select 1\n");
    fs::remove_all(folder);

    for (const vxtest::VellixRun* run : {&info, &console}) {
        EXPECT_EQ(run->exitCode, 1) << run->err;
        EXPECT_NE(run->err.find(kBrokenTable), std::string::npos) << run->err;
        EXPECT_NE(run->err.find(vxtest::LibraryFile("Corvalle")), std::string::npos) << run->err;
    }
    // Scrivel still loads, and info still lists it.
    EXPECT_NE(info.out.find("Scrivel 1.5"), std::string::npos) << info.out;
}

// A string-register service that registers the tables of a file no loaded plug-in names,
// through the same resource access a plug-in opens around its own file.
constexpr ClassID kForeignTablesBoss = 0x7E90;
constexpr ImplementationID kForeignTablesImpl = 0x7E90;

WBaseResourceAccess::ResourceFileInfo& ForeignTablesFile() {
    static WBaseResourceAccess::ResourceFileInfo file;
    return file;
}

class ForeignTablesRegister final : public CStringRegister {
public:
    using CStringRegister::CStringRegister;
    void RegisterStrings(const DtLocaleId& locale) override {
        const WBaseResourceAccess access(&ForeignTablesFile());
        RegisterFromStringTableResources(locale);
    }
};

void AddForeignTablesService(vellix::ObjectModel& objects, const fs::path& tables) {
    const DtString path = DtString::FromUTF8(tables.string());
    ForeignTablesFile().Record(&path);
    objects.Factories().Register(vellix::HostFactory<ForeignTablesRegister>(kForeignTablesImpl));
    objects.Classes().Add({"", kForeignTablesBoss, kInvalidClass, {{kStringRegisterIID, kForeignTablesImpl}}}, "test");
}

class ServiceWithBrokenTables : public vxtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        folder = FolderWithABrokenStringTable();
    }
    void TearDown() override {
        fs::remove_all(folder);
        HostTest::TearDown();
    }
    fs::path BrokenTables() const { return folder / vxtest::LibraryFile("Corvalle"); }
    fs::path folder;
};

TEST_F(ServiceWithBrokenTables, IsReportedWithTheRefusalsAndTheOthersStillTranslate) {
    if (IsSkipped()) return;
    AddForeignTablesService(app->Objects(), BrokenTables());
    const std::vector<std::string> problems = app->LoadPlugIns(vxtest::BuiltPlugInFolder());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("the string tables for locale 1 are not registered"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(kBrokenTable), std::string::npos) << problems[0];
    EXPECT_EQ(app->PlugIns().PlugIns().size(), 2u);

    // Each registration says what it met, once: the problems of the last locale alone.
    app->SetLocale(3);
    app->SetLocale(3);
    ASSERT_EQ(app->Strings().Problems().size(), 1u);
    EXPECT_NE(app->Strings().Problems()[0].find("locale 3"), std::string::npos) << app->Strings().Problems()[0];
    EXPECT_EQ(app->Strings().Translate(DtString::FromUTF8("Anywhere")).ToUTF8(), "Beliebige Position");
}

TEST_F(ServiceWithBrokenTables, IsNamedInTheAnswerToAChangeOfLocale) {
    if (IsSkipped()) return;
    app.reset();  // the session runs a Vellix of its own
    {
        vellix::KeepSession session({vxtest::BuiltPlugInFolder(), std::nullopt, std::nullopt});
        AddForeignTablesService(session.App().Objects(), BrokenTables());
        const auto& accounting = session.App().Objects().Accounting();
        const std::size_t objects = accounting.LiveObjects();
        const std::size_t references = accounting.OutstandingReferences();
        const vellix::SessionResult result = session.SetLocale("3");
        EXPECT_FALSE(result.refused) << result.reason;
        EXPECT_TRUE(Mentions(result.notes, kBrokenTable));
        EXPECT_TRUE(Mentions(result.notes, "the string tables for locale 3 are not registered"));

        const vellix::SessionResult clean = session.SetLocale("7");
        EXPECT_TRUE(Mentions(clean.notes, "locale 7"));
        EXPECT_FALSE(Mentions(clean.notes, "locale 3"));
        EXPECT_EQ(accounting.LiveObjects(), objects) << "objects leaked";
        EXPECT_EQ(accounting.OutstandingReferences(), references) << "references leaked";
    }
    app = std::make_unique<vellix::Application>();
}

}  // namespace
