// The built Scrivel library as Vellix loads it: its export, its plug-in object, the
// resource file it names and the implementations it registers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "ScrivelFixture.h"
#include "scrivel/ScrivelImplIDs.h"
#include "support/TestPlatform.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"

namespace {

namespace fs = std::filesystem;

// Loads the built library into a test host and checks what the host then holds about it. For the
// tests on this fixture the base class does the loading, and Scrivel() fetches the host's record
// by plug-in ID, which the tests compare with the expected version, path and registrations. The
// long-path test starts from the plain host fixture instead, because it has to load its own copy
// of the library from a deep folder.
class ScrivelPlugInTest : public scriveltest::ScrivelTest {
protected:
    // Throws when the record is absent, since a fatal gtest assertion cannot be used in a function
    // that returns a value.
    const vellix::LoadedPlugIn& Scrivel() {
        const vellix::LoadedPlugIn* loaded = app->PlugIns().Find(kScrivelPluginID);
        if (!loaded) throw std::runtime_error("Scrivel is not loaded");
        return *loaded;
    }
};

TEST_F(ScrivelPlugInTest, LoadsAsVersionOneFiveAndNamesItsOwnLibrary) {
    const vellix::LoadedPlugIn& scrivel = Scrivel();
    EXPECT_EQ(scrivel.version.name, "Scrivel");
    EXPECT_EQ(scrivel.version.majorVersion, 1u);
    EXPECT_EQ(scrivel.version.minorVersion, 5u);
    EXPECT_FALSE(scrivel.dependency.has_value());
    // The expected path is canonical, so links and dot segments in the build folder's path must be
    // resolved in the plug-in's answer too.
    EXPECT_EQ(scrivel.resourceFile, fs::canonical(scriveltest::BuiltScrivel()).string());
}

TEST_F(ScrivelPlugInTest, RegistersItsImplementationsWithItsReference) {
    // A multiset keeps duplicates, so an implementation registered twice would make the comparison
    // below fail.
    std::multiset<ImplementationID> registered;
    for (const vellix::Registration& registration : app->Registrations()) {
        if (registration.plugIn == Scrivel().ref) registered.insert(registration.implementation);
    }
    EXPECT_EQ(registered, (std::multiset<ImplementationID>{kAttributeObserverDataImpl, kAttributePanelImpl,
                                                           kScrivelDialogControllerImpl, kHookControlViewImpl,
                                                           kHookContentImpl, kScrivelViewsImpl}));
    const vellix::ClassEntry* panel = app->Objects().Classes().Find(kAttributePanelWidgetBoss);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->origin, "Scrivel");
}

TEST_F(ScrivelPlugInTest, ThePlugInObjectAnswersEveryOperationAtAnyTime) {
    HostPlugIn* plugIn = Scrivel().plugIn;
    EXPECT_EQ(plugIn->QueryA(), kFalse16);
    EXPECT_EQ(plugIn->QueryB(), kTrue16);
    plugIn->Notify(0xDEADBEEF);
    // Clearing comes before setting, so the object has its application again for the calls that
    // follow.
    EXPECT_EQ(plugIn->ClearApplication(), kTrue16);
    EXPECT_EQ(plugIn->SetApplication(app->ApplicationObject()), kTrue16);
    // Changing the returned string must leave the path that the next call returns as it was.
    DtString first = plugIn->GetResourceFilePath();
    first.SetCString("changed");
    EXPECT_EQ(plugIn->GetResourceFilePath().ToUTF8(), Scrivel().resourceFile);
    EXPECT_EQ(vx::OpenResourceAccesses(), 0u);
}

// A copy of the library deep enough that its path is far longer than the 260 characters of
// the module name buffer that the attach handler starts with.
class LongPathTest : public vxtest::HostTest {
protected:
    // A skip leaves SetUp before root is assigned, yet TearDown still runs; the empty root tells
    // it that there is no folder to remove.
    void SetUp() override {
        HostTest::SetUp();
        if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoLongPaths;
        root = fs::temp_directory_path() / ("scrivel-long-path-" + std::to_string(::getpid()));
        fs::path folder = root;
        // Six names of 60 characters with their separators add 366 characters, while each single
        // name stays short enough for common file systems.
        for (int level = 0; level < 6; ++level) folder /= std::string(60, static_cast<char>('a' + level));
        fs::create_directories(folder);
        library = fs::canonical(folder) / vxtest::LibraryFile("Scrivel");
        fs::copy_file(scriveltest::BuiltScrivel(), library, fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        // The host that loaded the library is torn down before the file is deleted.
        HostTest::TearDown();
        if (!root.empty()) fs::remove_all(root);
    }
    fs::path root;
    fs::path library;
};

TEST_F(LongPathTest, TheResourceFileIsTheWholeLongPath) {
    ASSERT_GT(library.string().size(), 300u);
    for (const std::string& error : app->PlugIns().LoadFiles({library})) ADD_FAILURE() << error;
    const vellix::LoadedPlugIn* loaded = app->PlugIns().Find(kScrivelPluginID);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->resourceFile, library.string());
}

}  // namespace
