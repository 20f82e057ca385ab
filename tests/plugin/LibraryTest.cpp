// The built Corvalle.so as Vellix loads it: its one export, the resource file it names,
// and the loader's handling of it and of files that are no plug-in.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/InfoCommand.h"
#include "support/HostFixture.h"

namespace {

namespace fs = std::filesystem;

fs::path Library(const char* name) { return fs::canonical(vxtest::BuiltPlugInFolder() / name); }

std::set<std::string> DefinedDynamicSymbols(const fs::path& library) {
    std::set<std::string> symbols;
    const std::string command = "nm -D --defined-only '" + library.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return symbols;
    char line[1024];
    while (fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, kind, name;
        if (fields >> address >> kind >> name) symbols.insert(name);
    }
    pclose(pipe);
    return symbols;
}

// A scratch folder for copies of the built libraries, removed at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const fs::path& path) : fPath(path) {
        fs::remove_all(fPath);
        fs::create_directories(fPath);
    }
    ~ScratchFolder() { fs::remove_all(fPath); }
    const fs::path& Path() const { return fPath; }

private:
    fs::path fPath;
};

using LibraryTest = vxtest::HostTest;

TEST_F(LibraryTest, TheLibraryExportsGetPlugInAlone) {
    EXPECT_EQ(DefinedDynamicSymbols(Library("Corvalle.so")), std::set<std::string>{"GetPlugIn"});
}

TEST_F(LibraryTest, ScrivelIsConnectedBeforeCorvalleAndEachNamesItsOwnFile) {
    LoadBuiltPlugIns();
    const auto& loaded = app->PlugIns().PlugIns();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->version.name, "Scrivel");
    EXPECT_EQ(loaded[1]->version.name, "Corvalle");
    EXPECT_EQ(loaded[1]->resourceFile, Library("Corvalle.so").string());
    ASSERT_TRUE(loaded[1]->dependency);
    EXPECT_EQ(loaded[1]->dependency->name, "Scrivel");
    EXPECT_EQ(loaded[1]->classes.size(), 13u);
}

TEST_F(LibraryTest, APathLongerThanTheOldBufferIsRecordedWhole) {
    fs::path deep = fs::temp_directory_path() / "vellix-long-path";
    const ScratchFolder scratch(deep);
    for (int level = 0; level < 12; ++level) deep /= "a-folder-name-of-some-thirty-chars";
    fs::create_directories(deep);
    const fs::path copy = deep / "Corvalle.so";
    fs::copy_file(Library("Corvalle.so"), copy);
    ASSERT_GT(copy.string().size(), 300u);

    void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto getPlugIn = reinterpret_cast<GetPlugInFunction>(dlsym(handle, "GetPlugIn"));
    ASSERT_NE(getPlugIn, nullptr);
    EXPECT_EQ(getPlugIn()->GetResourceFilePath().ToUTF8(), fs::canonical(copy).string());
    dlclose(handle);
}

// The plug-ins name their own file through the system script; the loader, the string
// registry and the view services must come back to the very bytes of that path.
TEST_F(LibraryTest, PlugInsLoadAndTranslateFromAFolderNamedAsPeopleNameThem) {
    const ScratchFolder scratch(fs::temp_directory_path() / "vellix-named-folders");
    // UTF-8 letters and blanks, quotes of both kinds, and bytes that are no UTF-8 at all.
    for (const std::string name : {"n\u00E4 \u00F6", "it's \"quoted\"", "\xE9t\xE9"}) {
        SCOPED_TRACE(name);
        const fs::path folder = scratch.Path() / name / "plugins";
        fs::create_directories(folder);
        for (const char* library : {"Scrivel.so", "Corvalle.so"}) fs::copy_file(Library(library), folder / library);

        const auto errors = app->LoadPlugIns(folder);
        EXPECT_TRUE(errors.empty()) << errors.front();
        const auto& loaded = app->PlugIns().PlugIns();
        ASSERT_EQ(loaded.size(), 2u);
        EXPECT_EQ(loaded[0]->resourceFile, fs::canonical(folder / "Scrivel.so").string());
        EXPECT_EQ(loaded[1]->resourceFile, fs::canonical(folder / "Corvalle.so").string());
        app->SetLocale(3);
        EXPECT_EQ(app->Strings().Translate(DtString::FromUTF8("Anywhere")).ToUTF8(), "Beliebige Position");
        EXPECT_TRUE(app->Strings().Problems().empty()) << app->Strings().Problems().front();
        app.reset();
        app = std::make_unique<vellix::Application>();
    }
}

TEST_F(LibraryTest, FilesThatAreNoPlugInAreRefusedEachWithItsOwnMessage) {
    const ScratchFolder scratch(fs::temp_directory_path() / "vellix-broken-plugins");
    std::ofstream(scratch.Path() / "Text.so") << "not a library";
    fs::copy_file(fs::canonical(vxtest::BuiltPlugInFolder() / ".." / "libVellixSDK.so"),
                  scratch.Path() / "NoEntry.so");
    fs::copy_file(Library("Corvalle.so"), scratch.Path() / "Corvalle.so");

    const auto errors = app->PlugIns().LoadFolder(scratch.Path());
    ASSERT_EQ(errors.size(), 3u);
    auto mentions = [&](const std::string& file, const std::string& fault) {
        for (const auto& error : errors) {
            if (error.find(file) != std::string::npos && error.find(fault) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(mentions("Text.so", "expected an ELF header"));
    EXPECT_TRUE(mentions("NoEntry.so", "exports no GetPlugIn"));
    EXPECT_TRUE(mentions("Corvalle.so", "\"Corvalle\" needs \"Scrivel\""));
    EXPECT_TRUE(app->PlugIns().PlugIns().empty());

    // The good plug-ins still load after the broken ones.
    LoadBuiltPlugIns();
    EXPECT_EQ(app->PlugIns().PlugIns().size(), 2u);
}

TEST_F(LibraryTest, InfoListsWhatVellixLearnt) {
    app.reset();  // info runs a Vellix of its own
    std::ostringstream out, err;
    EXPECT_EQ(vellix::RunInfo(vxtest::BuiltPlugInFolder(), out, err), 0) << err.str();
    const std::string listing = out.str();
    for (const char* expected : {"Scrivel 1.5 (plug-in ID 0x2801)", "Corvalle 1.5 (plug-in ID 0x4E01)",
                                 "needs:         Scrivel 1.5", "registered 13 implementations",
                                 "0x4E0B kKeepTogetherObserverBoss, parent 0x068B kTitleCheckBoxWidgetBoss",
                                 "0x011A kObserverIID -> 0x4E0B",
                                 "Every class binding is served by a registered implementation."}) {
        EXPECT_NE(listing.find(expected), std::string::npos) << expected << "\n" << listing;
    }
    app = std::make_unique<vellix::Application>();
}

}  // namespace
