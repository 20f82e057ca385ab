/*
 * Opens ELF files that are built in memory, written to a TempFile and read back through
 * OpenLibraryResources. The tests of valid files compare the store with SampleResources, the list
 * the file was made from. The broken files start from the same sample, with few exceptions, and
 * change one thing, either in the finished ELF image or in the container before it is wrapped; a
 * ResourceError with a given text must follow. Two further tests open the running test program and
 * a path that does not exist.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "TestFiles.h"
#include "resources/ResourceStore.h"
#include "support/Bytes.h"
#include "support/CaseName.h"
#include "support/TestPlatform.h"

namespace vellix::test {
namespace {

// Three resources of two types; the second one's size is not a multiple of 4, so the
// third starts after padding.
std::vector<TestResource> SampleResources() {
    // Listed by ascending type, then ID, because the reader refuses a directory in another order.
    // After a 12-byte header and three directory entries of 20 bytes, the first data starts at 72
    // and ends at 77; the expected messages further down rely on these numbers.
    return {{100, 1, {1, 2, 3, 4, 5}}, {100, 2, {6, 7, 8}}, {504, 1501, {9, 10, 11, 12, 13, 14, 15, 16}}};
}

std::vector<std::uint8_t> SampleFile() { return BuildElf(BuildContainer(SampleResources())).bytes; }

TEST(LibraryResources, ReadsEveryEntryFromTheSection) {
    const TempFile file(SampleFile());
    const auto store = OpenLibraryResources(file.Path());

    EXPECT_EQ(store->FileName(), file.Path().string());
    const auto expected = SampleResources();
    // Stops on a count mismatch, since the loop indexes the store by the expected count.
    ASSERT_EQ(store->Entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ResourceEntry& entry = store->Entries()[i];
        EXPECT_EQ(entry.type, expected[i].type);
        EXPECT_EQ(entry.id, expected[i].id);
        EXPECT_EQ(entry.language, 0x0409u);
        EXPECT_EQ(std::vector<std::uint8_t>(entry.data.begin(), entry.data.end()), expected[i].data);
    }
}

TEST(LibraryResources, FindsByTypeAndID) {
    const TempFile file(SampleFile());
    const auto store = OpenLibraryResources(file.Path());

    const ResourceEntry* found = store->Find(100, 2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->data.size(), 3u);
    // Type 100 has no ID 3, and ID 1 exists under type 100 but not under 504, so both halves of
    // the key must match.
    EXPECT_EQ(store->Find(100, 3), nullptr);
    EXPECT_EQ(store->Find(504, 1), nullptr);
    const auto classes = store->OfType(100);
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0]->id, 1u);
    EXPECT_EQ(classes[1]->id, 2u);
    EXPECT_TRUE(store->OfType(501).empty());
}

TEST(LibraryResources, AcceptsAnEmptyContainer) {
    const TempFile file(BuildElf(BuildContainer({})).bytes);
    EXPECT_TRUE(OpenLibraryResources(file.Path())->Entries().empty());
}

TEST(LibraryResources, ReadsTheSectionHeadersOfARealLibrary) {
    // This test program is an ELF file or a PE image built by the toolchain, without resources.
    try {
        OpenLibraryResources(vxtest::ThisProgramFile());
        FAIL() << "expected an error";
    } catch (const ResourceError& error) {
        // The text shows how far the reader got: on ELF it went through the toolchain's own
        // section names and found no match, which an error about the header would not prove.
        const char* expected = vxtest::kOnWindows ? "the image has no resource directory" : "no section named .vxrsrc";
        EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
    }
}

// `build` is a function so that the bytes are made inside the running test, not while the table is
// initialised. `message` is a part of the expected text. Names must still differ after CaseName
// has replaced spaces and signs: "32-bit" becomes 32_bit.
struct BrokenFile {
    const char* name;
    std::function<std::vector<std::uint8_t>()> build;
    const char* message;
};

// Breaks the ELF layer. The callback gets the finished file with the offsets in ElfImage, so it
// can patch a header field without knowing the size of the content.
std::vector<std::uint8_t> WithElf(const std::function<void(ElfImage&)>& breakIt) {
    ElfImage image = BuildElf(BuildContainer(SampleResources()));
    breakIt(image);
    return image.bytes;
}

// Breaks the container layer. The change comes before the wrapping, so the ELF headers fit the
// content and the reader gets as far as the container. Offsets in these callbacks and their
// messages count from the container's first byte, not from the start of the file.
std::vector<std::uint8_t> WithContainer(const std::function<void(std::vector<std::uint8_t>&)>& breakIt) {
    auto container = BuildContainer(SampleResources());
    breakIt(container);
    return BuildElf(container).bytes;
}

// The entry size 0xFFFFFFF0 plus a data offset of 72 or more wraps in 32 bits, so such a sum would
// look small. The overlap case moves the third entry to 76, which is aligned and past the
// directory but below 77, where the first entry ends.
const BrokenFile kBrokenFiles[] = {
    {"empty file", [] { return std::vector<std::uint8_t>(); }, "not an ELF file"},
    {"not ELF", [] { return Bytes().Raw("#!/bin/sh\necho hello\n").Data(); }, "not an ELF file"},
    {"header cut short",
     [] {
         auto bytes = SampleFile();
         bytes.resize(40);
         return bytes;
     },
     "truncated: expected an ELF header of 64 bytes"},
    {"section headers cut off",
     [] {
         auto bytes = SampleFile();
         // The three section headers of 64 bytes come last in the file, so losing 10 bytes leaves
         // 182 of their 192.
         bytes.resize(bytes.size() - 10);
         return bytes;
     },
     "expected a table of 3 section headers"},
    {"32-bit", [] { return WithElf([](ElfImage& i) { i.bytes[kElfClassOffset] = 1; }); },
     "offset 4: expected a 64-bit ELF file"},
    {"big-endian", [] { return WithElf([](ElfImage& i) { i.bytes[kElfDataOffset] = 2; }); },
     "offset 5: expected a little-endian ELF file"},
    {"no section headers", [] { return WithElf([](ElfImage& i) { PatchU16(i.bytes, kSectionCountOffset, 0); }); },
     "no section headers"},
    {"small section headers",
     [] { return WithElf([](ElfImage& i) { PatchU16(i.bytes, kSectionHeaderEntrySizeOffset, 40); }); },
     "expected section headers of at least 64 bytes"},
    {"name table index", [] { return WithElf([](ElfImage& i) { PatchU16(i.bytes, kSectionNamesIndexOffset, 3); }); },
     "section name table index 3"},
    {"name outside the name table",
     [] { return WithElf([](ElfImage& i) { PatchU32(i.bytes, i.sectionHeaderOffset + kSectionNameField, 500); }); },
     "expected a section name at offset 500"},
    {"no resource section", [] { return BuildElf(BuildContainer(SampleResources()), ".vxdata").bytes; },
     "no section named .vxrsrc"},
    {"section without file data",
     [] { return WithElf([](ElfImage& i) { PatchU32(i.bytes, i.sectionHeaderOffset + kSectionTypeField, 8); }); },
     "section .vxrsrc holds no bytes in the file"},
    {"section past the end",
     [] {
         // The size 2^64 - 9 plus the content offset 64 wraps to 55, so an end found by plain
         // addition would seem to lie inside the file.
         return WithElf([](ElfImage& i) { PatchU64(i.bytes, i.sectionHeaderOffset + kSectionSizeField, ~0ull - 8); });
     },
     "expected the bytes of section .vxrsrc"},
    {"section offset past the end",
     [] {
         return WithElf([](ElfImage& i) { PatchU64(i.bytes, i.sectionHeaderOffset + kSectionOffsetField, 1u << 20); });
     },
     "offset 1048576: expected the bytes of section .vxrsrc"},
    {"bad magic", [] { return WithContainer([](auto& c) { c[0] = 'W'; }); }, "offset 0: expected the magic \"VXRS\""},
    {"container cut short", [] { return BuildElf(Bytes().Raw("VXRS").U16(1).Data()).bytes; },
     "expected 4 bytes of the format version, 2 remain"},
    {"unknown version", [] { return WithContainer([](auto& c) { PatchU32(c, 4, 2); }); },
     "offset 4: unknown format version 2, expected 1"},
    {"directory outside the section", [] { return WithContainer([](auto& c) { PatchU32(c, 8, 1000); }); },
     "expected a directory of 1000 entries"},
    {"entry outside the section",
     [] { return WithContainer([](auto& c) { PatchU32(c, DirectoryField(2, Field::kSize), 0xFFFFFFF0); }); },
     "resource type 504 ID 1501: its 4294967280 bytes at offset"},
    {"entry inside the directory",
     [] { return WithContainer([](auto& c) { PatchU32(c, DirectoryField(0, Field::kOffset), 12); }); },
     "expected its data after the directory, which ends at 72"},
    {"unaligned entry",
     [] { return WithContainer([](auto& c) { PatchU32(c, DirectoryField(2, Field::kOffset), 82); }); },
     "resource type 504 ID 1501: expected an offset that is a multiple of 4, found 82"},
    {"overlapping entries",
     [] { return WithContainer([](auto& c) { PatchU32(c, DirectoryField(2, Field::kOffset), 76); }); },
     "offset 76: resource type 504 ID 1501 overlaps resource type 100 ID 1, which ends at offset 77"},
    {"entries not sorted",
     [] { return WithContainer([](auto& c) { PatchU32(c, DirectoryField(1, Field::kType), 99); }); },
     "offset 32: resource type 99 ID 2 is not sorted: it follows resource type 100 ID 1"},
    {"duplicate entries", [] { return WithContainer([](auto& c) { PatchU32(c, DirectoryField(1, Field::kID), 1); }); },
     "duplicate resource type 100 ID 1"},
    {"other language",
     [] { return WithContainer([](auto& c) { PatchU32(c, DirectoryField(1, Field::kLanguage), 0x0407); }); },
     "offset 40: resource type 100 ID 2: expected language 0x0409, found 0x0407"},
};

class BrokenLibraryFile : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenLibraryFile, IsRefusedWithItsOwnMessage) {
    const TempFile file(GetParam().build());
    try {
        OpenLibraryResources(file.Path());
        FAIL() << "accepted a file with fault: " << GetParam().name;
    } catch (const ResourceError& error) {
        const std::string message = error.what();
        // The path tells which file was refused; the text below tells that the intended check
        // refused it and not an earlier one.
        EXPECT_NE(message.find(file.Path().string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(OneFaultEach, BrokenLibraryFile, testing::ValuesIn(kBrokenFiles), vxtest::CaseName());

TEST(LibraryResources, RefusesAFileThatIsNotThere) {
    try {
        OpenLibraryResources("/nonexistent/Plug-In.so");
        FAIL() << "expected an error";
    } catch (const ResourceError& error) {
        // Compared as a whole, so the order of path, action and system error text is fixed too.
        EXPECT_STREQ(error.what(), "/nonexistent/Plug-In.so: cannot open the library file: No such file or directory");
    }
}

}  // namespace
}  // namespace vellix::test
