// Broken plug-in files, each made from the good Corvalle.so with one fault: each is
// refused with its own message, and Vellix goes on with the other plug-ins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "support/DamagedPlugIn.h"
#include "support/HostFixture.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;
using vxtest::Container;
using vxtest::FileBytes;
using vxtest::PutU32At;
using vxtest::U32At;

// Each row of the table damages a fresh copy of the Corvalle library and loads it listed after an
// intact Scrivel. The test body picks how to make the fault: by editing the PE image, by editing
// the resource container, or, when both functions are null, by the row's name. It then expects a
// single error that carries the row's message and the library's file name, with Scrivel as the one
// plug-in left. The host in `app` belongs to the fixture's base class, so the base is set up first
// and torn down last.
struct Fault {
    const char* name;
    std::function<void(Container&)> damage;  // null: the fault is made on the library file itself
    const char* message;
    // Tested before `damage`, so a row that sets it leaves `damage` null. The default lets the
    // other rows stop at their message.
    std::function<void(vxtest::PeImage&)> damageImage = nullptr;  // a fault of a Windows DLL's image
};

class BrokenPlugInTest : public vxtest::HostTest, public testing::WithParamInterface<Fault> {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The process ID keeps test processes that run at once out of each other's folder;
        // clearing it first drops what an earlier process with the same ID may have left.
        folder = fs::temp_directory_path() / ("vellix-broken-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        HostTest::TearDown();
    }
    fs::path folder;
};

TEST_P(BrokenPlugInTest, IsRefusedAndTheOthersLoad) {
    const fs::path library = folder / vxtest::LibraryFile("Corvalle");
    // The damage goes into this copy, so the built library stays whole for the other rows and
    // tests.
    fs::copy_file(vxtest::BuiltPlugInFolder() / vxtest::LibraryFile("Corvalle"), library);
    if (GetParam().damageImage) {
        if (!vxtest::kOnWindows) GTEST_SKIP() << "a fault of a PE image; here the library is an ELF file";
        vxtest::PeImage image{vxtest::ReadFileBytes(library)};
        GetParam().damageImage(image);
        vxtest::WriteFileBytes(library, image.bytes);
    } else if (GetParam().damage) {
        vxtest::DamageLibrary(library, GetParam().damage);
        // A skip raised inside a called function returns from that function alone, so the body has
        // to ask before it goes on to load the library.
        if (IsSkipped()) return;
    } else if (std::string(GetParam().name) == "NoSection") {
#ifdef _WIN32
        // The image names no resource directory.
        vxtest::PeImage image{vxtest::ReadFileBytes(library)};
        // The field is an address followed by a size, four bytes each, and both are zeroed so that
        // the entry reads as absent.
        PutU32At(image.bytes, image.ResourceDirectoryField(), 0);
        PutU32At(image.bytes, image.ResourceDirectoryField() + 4, 0);
        vxtest::WriteFileBytes(library, image.bytes);
#else
        // objcopy rewrites the copy in place. The quotes keep a folder name with spaces in one
        // piece for the shell, and a failed or absent objcopy stops the test at the check below.
        const std::string command = "objcopy --remove-section .vxrsrc '" + library.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
#endif
    } else if (std::string(GetParam().name) == "AnotherMachine") {
        if (vxtest::kOnWindows) GTEST_SKIP() << "a fault of an ELF file; here the library is a PE image";
        FileBytes bytes = vxtest::ReadFileBytes(library);
        // The machine number is two bytes, low byte first: 40 and 0 read back as 40, the number
        // the row's message reports at offset 18.
        bytes[18] = 40;  // e_machine: a 32-bit ARM library
        bytes[19] = 0;
        vxtest::WriteFileBytes(library, bytes);
    } else {
        // "Truncated" arrives here only because no branch above took it. A new row with two null
        // functions and a name not tested above would be cut short as well.
        FileBytes bytes = vxtest::ReadFileBytes(library);
        bytes.resize(4096);  // the headers, but none of the segments they name
        vxtest::WriteFileBytes(library, bytes);
    }

    const auto errors =
        app->PlugIns().LoadFiles({vxtest::BuiltPlugInFolder() / vxtest::LibraryFile("Scrivel"), library});
    // This check has to stop the test when it fails, because the lines below read errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
    // Some messages, such as "overlap", don't say which library is meant, so the file name is
    // checked on its own.
    EXPECT_NE(errors[0].find(vxtest::LibraryFile("Corvalle")), std::string::npos) << errors[0];
    ASSERT_EQ(app->PlugIns().PlugIns().size(), 1u);
    EXPECT_EQ(app->PlugIns().PlugIns()[0]->version.name, "Scrivel");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenPlugInTest,
    testing::Values(
        // Linux checks a cut library before its loader maps it; Windows' loader refuses it.
        Fault{"Truncated", nullptr, vxtest::kOnWindows ? "not a loadable library" : "it is cut short"},
        Fault{"AnotherMachine", nullptr,
              "offset 18: expected a library for machine 62 (this program's), found one for machine 40"},
        Fault{"NoSection", nullptr,
              vxtest::kOnWindows ? "the image has no resource directory" : "no section named .vxrsrc"},
        Fault{"ResourceDirectoryOutsideTheImage", nullptr,
              "expected the resource directory at address 0x7FFF0000 inside a section of the image",
              [](vxtest::PeImage& image) { PutU32At(image.bytes, image.ResourceDirectoryField(), 0x7FFF0000); }},
        Fault{"LoopInTheResourceTree", nullptr, "a loop in the resource directory",
              [](vxtest::PeImage& image) { PutU32At(image.bytes, image.FirstEntryTarget(image.Root()), 0x80000000u); }},
        Fault{"ResourceDataPastTheEnd", nullptr, "reaches past the file data of its section",
              [](vxtest::PeImage& image) { PutU32At(image.bytes, image.FirstDataEntry() + 4, 0x7FFFFFF0u); }},
        Fault{"EntryOutsideTheSection", [](Container& c) { PutU32At(c.bytes, c.EntryAt(100, 4) + 12, 0x00FFFFF0); },
              "type 100 ID 4"},
        Fault{"OverlappingEntries",
              [](Container& c) {
                  // The field 12 bytes into an entry holds the offset of its data. Entry 5 now
                  // starts where entry 4 does, so the two claim the same bytes.
                  PutU32At(c.bytes, c.EntryAt(100, 5) + 12, static_cast<std::uint32_t>(c.DataOf(100, 4)));
              },
              "overlap"},
        Fault{"UnalignedOffset",
              [](Container& c) {
                  // One byte past its own aligned start: an offset of 400 would become 401, which
                  // 4 does not divide.
                  PutU32At(c.bytes, c.EntryAt(100, 5) + 12, static_cast<std::uint32_t>(c.DataOf(100, 5) + 1));
              },
              "multiple of 4"},
        Fault{"ClassDescriptionWithoutTerminator",
              [](Container& c) { PutU32At(c.bytes, c.DataOf(100, 8) + 9, 0x0601); }, "type 100 ID 8"},
        Fault{"ViewChildOfTheWrongLength",
              [](Container& c) {
                  // The OK button of the English dialog: length field 608, then its class.
                  const std::size_t start = c.DataOf(501, 1101);
                  // The scan goes byte by byte because the button's place in the view is not fixed
                  // here. The bound keeps both four-byte reads, at `at` and `at + 4`, inside this
                  // view's data.
                  for (std::size_t at = start; at + 8 <= start + c.SizeOf(501, 1101); ++at) {
                      // Both values must match, so a 608 that is not followed by the button's
                      // class is passed over.
                      if (U32At(c.bytes, at) == 608 && U32At(c.bytes, at + 4) == 0x0626) {
                          // The length now claims 8 bytes fewer than the child takes up.
                          PutU32At(c.bytes, at, 600);
                          return;
                      }
                  }
                  FAIL() << "no OK button";
              },
              "type 501 ID 1101"},
        Fault{"StringTableCountedPastItsData", [](Container& c) { PutU32At(c.bytes, c.DataOf(504, 1601) + 8, 5); },
              "type 504 ID 1601"},
        Fault{"LocaleIndexNamingAMissingView", [](Container& c) { PutU32At(c.bytes, c.DataOf(503, 1200) + 12, 1299); },
              "names resource type 501 ID 1299, which the file lacks"},
        Fault{"DependencyOnAMissingPlugIn", [](Container& c) { PutU32At(c.bytes, c.DataOf(117, 1), 0x2899); },
              "\"Corvalle\" needs \"Scrivel\" (plug-in ID 10393), which is not loaded"},
        Fault{"DependencyOnANewerVersion", [](Container& c) { PutU32At(c.bytes, c.DataOf(117, 1) + 4 + 8 + 4, 9); },
              "needs \"Scrivel\" version 1.9 or later, but version 1.5 is loaded"}),
    [](const testing::TestParamInfo<Fault>& param) { return std::string(param.param.name); });

}  // namespace
