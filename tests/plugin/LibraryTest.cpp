// The built Corvalle library (Corvalle.so, or Corvalle.dll on Windows) as Vellix loads it:
// its one export, the resource file it names, its resources, and the loader's handling of
// it and of files that are no plug-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "cli/InfoCommand.h"
#include "platform/SharedLibrary.h"
#include "support/HostFixture.h"
#include "support/ScratchFolder.h"
#include "support/TestPlatform.h"
#include "vx/formats/Container.h"

namespace {

namespace fs = std::filesystem;

fs::path Library(const std::string& name) { return fs::canonical(vxtest::BuiltPlugInFolder() / name); }

#ifdef _WIN32
// The names in the export directory of the loaded library, each with its ordinal:
// "GetPlugIn@1".
std::set<std::string> ExportedNames(const fs::path& library) {
    std::set<std::string> names;
    const vellix::SharedLibrary loaded(library);
    const HMODULE module = GetModuleHandleW(fs::absolute(library).wstring().c_str());
    if (!module) return names;
    const auto* base = reinterpret_cast<const std::uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (directory.Size == 0) return names;
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    const auto* nameAddresses = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    const auto* ordinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        names.insert(std::string(reinterpret_cast<const char*>(base + nameAddresses[i])) + "@" +
                     std::to_string(exports->Base + ordinals[i]));
    }
    // Exports by ordinal alone have no name; the address table counts every export.
    if (exports->NumberOfFunctions != exports->NumberOfNames) names.insert("unnamed exports");
    return names;
}
#else
// The defined dynamic symbols of the library file.
std::set<std::string> ExportedNames(const fs::path& library) {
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
#endif

// On Linux the path is the very string the system gave; on Windows the loader names it in
// the system's own form (a drive and backslashes), so the file itself is compared.
testing::AssertionResult SameFile(const std::string& recorded, const fs::path& expected) {
    const bool same = vxtest::kOnWindows ? fs::equivalent(recorded, expected) : recorded == expected.string();
    if (same) return testing::AssertionSuccess();
    return testing::AssertionFailure() << recorded << " is not " << expected.string();
}

using vxtest::ScratchFolder;

using LibraryTest = vxtest::HostTest;

TEST_F(LibraryTest, TheLibraryExportsGetPlugInAlone) {
    // On Windows by name at ordinal 1, as the export list of the library says.
    const std::string expected = vxtest::kOnWindows ? "GetPlugIn@1" : "GetPlugIn";
    for (const char* plugIn : {"Corvalle", "Scrivel"}) {
        EXPECT_EQ(ExportedNames(Library(vxtest::LibraryFile(plugIn))), std::set<std::string>{expected}) << plugIn;
    }
}

// The resources that the host reads from the library (its .vxrsrc section, or its PE
// resource section on Windows) are those the resource compiler wrote, byte for byte.
TEST_F(LibraryTest, TheLibrarysResourcesAreTheCompiledContainersByteForByte) {
    std::ifstream in(VX_CORVALLE_CONTAINER, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto expected = vx::formats::ReadContainer(bytes, VX_CORVALLE_CONTAINER);
    const auto library = vellix::OpenLibraryResources(Library(vxtest::LibraryFile("Corvalle")));
    const auto& entries = library->Entries();
    ASSERT_EQ(entries.size(), expected.size());
    ASSERT_EQ(entries.size(), 39u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE("type " + std::to_string(expected[i].type) + " ID " + std::to_string(expected[i].id));
        EXPECT_EQ(entries[i].type, expected[i].type);
        EXPECT_EQ(entries[i].id, expected[i].id);
        EXPECT_EQ(entries[i].language, 0x0409u);
        EXPECT_TRUE(std::equal(entries[i].data.begin(), entries[i].data.end(), expected[i].data.begin(),
                               expected[i].data.end()));
    }
}

#ifdef _WIN32
// The system finds every resource in the loaded DLL as Vellix's reader does: by type and ID
// in language 0x0409, with the same bytes.
TEST_F(LibraryTest, TheSystemFindsEveryResourceOfTheLoadedDll) {
    const fs::path file = Library(vxtest::LibraryFile("Corvalle"));
    const vellix::SharedLibrary loaded(file);
    const HMODULE module = GetModuleHandleW(fs::absolute(file).wstring().c_str());
    ASSERT_NE(module, nullptr);
    const auto library = vellix::OpenLibraryResources(file);
    for (const auto& entry : library->Entries()) {
        SCOPED_TRACE("type " + std::to_string(entry.type) + " ID " + std::to_string(entry.id));
        HRSRC found = FindResourceExA(module, MAKEINTRESOURCEA(entry.type), MAKEINTRESOURCEA(entry.id),
                                      static_cast<WORD>(entry.language));
        ASSERT_NE(found, nullptr);
        ASSERT_EQ(SizeofResource(module, found), entry.data.size());
        const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(std::equal(entry.data.begin(), entry.data.end(), data));
    }
}
#endif

TEST_F(LibraryTest, ScrivelIsConnectedBeforeCorvalleAndEachNamesItsOwnFile) {
    LoadBuiltPlugIns();
    const auto& loaded = app->PlugIns().PlugIns();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->version.name, "Scrivel");
    EXPECT_EQ(loaded[1]->version.name, "Corvalle");
    EXPECT_TRUE(SameFile(loaded[1]->resourceFile, Library(vxtest::LibraryFile("Corvalle"))));
    ASSERT_TRUE(loaded[1]->dependency);
    EXPECT_EQ(loaded[1]->dependency->name, "Scrivel");
    EXPECT_EQ(loaded[1]->classes.size(), 13u);
}

TEST_F(LibraryTest, APathLongerThanTheOldBufferIsRecordedWhole) {
    if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoLongPaths;
    fs::path deep = vxtest::ProcessTempPath("vellix-long-path");
    const ScratchFolder scratch(deep);
    for (int level = 0; level < 12; ++level) deep /= "a-folder-name-of-some-thirty-chars";
    fs::create_directories(deep);
    const fs::path copy = deep / vxtest::LibraryFile("Corvalle");
    fs::copy_file(Library(vxtest::LibraryFile("Corvalle")), copy);
    ASSERT_GT(copy.string().size(), 300u);

    const vellix::SharedLibrary loaded(copy);
    auto getPlugIn = reinterpret_cast<GetPlugInFunction>(loaded.Export("GetPlugIn"));
    ASSERT_NE(getPlugIn, nullptr);
    EXPECT_TRUE(SameFile(getPlugIn()->GetResourceFilePath().ToUTF8(), fs::canonical(copy)));
}

// The plug-ins name their own file through the system script; the loader, the string
// registry and the view services must come back to the very bytes of that path.
TEST_F(LibraryTest, PlugInsLoadAndTranslateFromAFolderNamedAsPeopleNameThem) {
    if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoByteNames;
    const ScratchFolder scratch(vxtest::ProcessTempPath("vellix-named-folders"));
    // UTF-8 letters and blanks, quotes of both kinds, and bytes that are no UTF-8 at all.
    for (const std::string name : {"n\u00E4 \u00F6", "it's \"quoted\"", "\xE9t\xE9"}) {
        SCOPED_TRACE(name);
        const fs::path folder = scratch.Path() / name / "plugins";
        fs::create_directories(folder);
        for (const std::string& library : {vxtest::LibraryFile("Scrivel"), vxtest::LibraryFile("Corvalle")})
            fs::copy_file(Library(library), folder / library);

        const auto errors = app->LoadPlugIns(folder);
        EXPECT_TRUE(errors.empty()) << errors.front();
        const auto& loaded = app->PlugIns().PlugIns();
        ASSERT_EQ(loaded.size(), 2u);
        EXPECT_TRUE(SameFile(loaded[0]->resourceFile, fs::canonical(folder / vxtest::LibraryFile("Scrivel"))));
        EXPECT_TRUE(SameFile(loaded[1]->resourceFile, fs::canonical(folder / vxtest::LibraryFile("Corvalle"))));
        app->SetLocale(3);
        EXPECT_EQ(app->Strings().Translate(DtString::FromUTF8("Anywhere")).ToUTF8(), "Beliebige Position");
        EXPECT_TRUE(app->Strings().Problems().empty()) << app->Strings().Problems().front();
        app.reset();
        app = std::make_unique<vellix::Application>();
    }
}

TEST_F(LibraryTest, FilesThatAreNoPlugInAreRefusedEachWithItsOwnMessage) {
    const ScratchFolder scratch(vxtest::ProcessTempPath("vellix-broken-plugins"));
    std::ofstream(scratch.Path() / vxtest::LibraryFile("Text")) << "not a library";
    fs::copy_file(fs::canonical(vxtest::BuiltPlugInFolder() / ".." / ("lib" + vxtest::LibraryFile("VellixSDK"))),
                  scratch.Path() / vxtest::LibraryFile("NoEntry"));
    fs::copy_file(Library(vxtest::LibraryFile("Corvalle")), scratch.Path() / vxtest::LibraryFile("Corvalle"));

    const auto errors = app->PlugIns().LoadFolder(scratch.Path());
    ASSERT_EQ(errors.size(), 3u);
    auto mentions = [&](const std::string& file, const std::string& fault) {
        for (const auto& error : errors) {
            if (error.find(file) != std::string::npos && error.find(fault) != std::string::npos) return true;
        }
        return false;
    };
    // Linux refuses the file before the system's loader sees it; Windows' loader refuses it.
    EXPECT_TRUE(mentions(vxtest::LibraryFile("Text"),
                         vxtest::kOnWindows ? "not a loadable library" : "expected an ELF header"));
    EXPECT_TRUE(mentions(vxtest::LibraryFile("NoEntry"), "exports no GetPlugIn"));
    EXPECT_TRUE(mentions(vxtest::LibraryFile("Corvalle"), "\"Corvalle\" needs \"Scrivel\""));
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
    for (const char* expected :
         {"Scrivel 1.5 (plug-in ID 0x2801)", "Corvalle 1.5 (plug-in ID 0x4E01)", "needs:         Scrivel 1.5",
          "registered 13 implementations, in this order: 0x4E0E 0x4E13 0x4E0B 0x4E0D 0x4E12 0x4E0C 0x4E14 "
          "0x4E11 0x4E01 0x4E08 0x4E06 0x4E05 0x4E03",
          "0x4E0B kKeepTogetherObserverBoss, parent 0x068B kTitleCheckBoxWidgetBoss", "0x011A kObserverIID -> 0x4E0B",
          "Every class binding is served by a registered implementation."}) {
        EXPECT_NE(listing.find(expected), std::string::npos) << expected << "\n" << listing;
    }
    app = std::make_unique<vellix::Application>();
}

}  // namespace
