// The rules a save is held to: each refusal comes before the old file is touched, leaves it
// and the files around it as they were, leaves no temporary file and no descriptor, and says
// which rule refused; what a file carries besides its bytes survives a save; and a save never
// takes another running save's temporary file for a leftover.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "io/FileReplacement.h"
#include "io/FileSave.h"
#include "support/CaseName.h"
#include "support/FileContents.h"
#include "support/TestPlatform.h"

namespace vellix {
namespace {

namespace fs = std::filesystem;
using Kind = SaveRefusal::Kind;

constexpr const char* kOld = "the old text, as it was read";

class FileSaveTest : public testing::Test {
protected:
    void SetUp() override {
        fFolder = vxtest::MakeUniqueFolder("vellix-save-rules-");
        fFile = fFolder / "story.json";
        std::ofstream(fFile, std::ios::binary) << kOld;
        fOpened = IdentifyReadFile(fFile, kOld);
        fDescriptors = vxtest::OpenDescriptors();
    }
    void TearDown() override {
        EXPECT_EQ(vxtest::OpenDescriptors(), fDescriptors) << "a descriptor was left open";
        fs::remove_all(fFolder);
    }
    // The rules of a save of the file that was opened.
    SaveRules Guarded() const {
        SaveRules rules;
        rules.opened = fOpened;
        rules.refuseChanged = true;
        rules.refuseReadOnlyOrLinked = true;
        return rules;
    }

    fs::path fFolder;
    fs::path fFile;
    FileIdentity fOpened;
    long fDescriptors = 0;
};

TEST_F(FileSaveTest, TheFileAsItWasOpenedIsSavedAndTheNextSaveKnowsTheNewOne) {
    SaveRules rules = Guarded();
    const Replacement first = SaveFileContents(fFile, "first", rules);
    EXPECT_EQ(vxtest::FileContents(fFile), "first");
    // The identity that the save hands back is the one reading the new file gives.
    const FileIdentity read = IdentifyReadFile(fFile, "first");
    EXPECT_EQ(first.saved.file, read.file);
    EXPECT_TRUE(first.saved.SameStamp(read));
    EXPECT_EQ(first.saved.hash, read.hash);
    rules.opened = first.saved;
    SaveFileContents(fFile, "second", rules);
    EXPECT_EQ(vxtest::FileContents(fFile), "second");
}

TEST_F(FileSaveTest, PiecesOfAnySizeMakeTheSameFileAndHash) {
    const std::string bytes = std::string(200'000, 'a') + "tail of the text";
    FileSave save(fFile);
    save.Write(bytes.substr(0, 3));
    save.Write(bytes.substr(3, 99'997));
    save.Write(bytes.substr(100'000));
    const Replacement saved = save.Commit();
    EXPECT_EQ(vxtest::FileContents(fFile), bytes);
    EXPECT_EQ(saved.saved.hash, ContentHash::Of(bytes));
    EXPECT_EQ(saved.saved.size, bytes.size());
}

// What happened to the file, or around it, after it was opened; and what the save then says.
struct RefusedSave {
    const char* name;
    std::function<void(const fs::path& file)> meanwhile;
    Kind kind;
    const char* says;
    std::string kept = kOld;  // what the name holds afterwards
};

class RuleRefuses : public FileSaveTest, public testing::WithParamInterface<RefusedSave> {};

TEST_P(RuleRefuses, BeforeTheOldFileIsTouched) {
    const RefusedSave& row = GetParam();
    row.meanwhile(fFile);
    if (IsSkipped()) return;
    const std::size_t entries = vxtest::EntriesIn(fFolder);
    try {
        SaveFileContents(fFile, "the new text", Guarded());
        ADD_FAILURE() << "saved";
    } catch (const SaveRefusal& refusal) {
        EXPECT_EQ(refusal.GetKind(), row.kind);
        EXPECT_EQ(std::string(refusal.what()), fFile.string() + ": cannot save: " + row.says);
    }
    EXPECT_EQ(vxtest::EntriesIn(fFolder), entries) << "a temporary file was left";
    if (fs::exists(fFile)) {
        EXPECT_EQ(vxtest::FileContents(fFile), row.kept);
    }
}

#ifndef _WIN32
// The same number of bytes written where they were, and the time of the last write put back.
void OverwriteKeepingSizeAndTime(const fs::path& file) {
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << "THE";
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}
#endif

const RefusedSave kRefusedSaves[] = {
    {"ChangedInPlace", [](const fs::path& file) { std::ofstream(file, std::ios::app) << " and more"; },
     Kind::kChangedOnDisk, "it changed on disk since it was opened", std::string(kOld) + " and more"},
    {"ChangedWithItsSizeAndTimeKept",
     []([[maybe_unused]] const fs::path& file) {
#ifdef _WIN32
         GTEST_SKIP() << vxtest::kNoPosixModes;
#else
         OverwriteKeepingSizeAndTime(file);
#endif
     },
     Kind::kChangedOnDisk, "it changed on disk since it was opened", "THE old text, as it was read"},
    {"SavedByAnotherProgram",
     [](const fs::path& file) {
         std::ofstream(file.string() + ".new") << "another's text";
         fs::rename(file.string() + ".new", file);
     },
     Kind::kChangedOnDisk, "it changed on disk since it was opened: another file took its name", "another's text"},
    {"Removed", [](const fs::path& file) { fs::remove(file); }, Kind::kChangedOnDisk,
     "it changed on disk since it was opened: it was removed"},
    {"ReadOnly",
     [](const fs::path& file) {
         if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoPosixModes;
         fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     Kind::kReadOnly, "it is read-only (mode 0444)"},
    {"WithAnotherName",
     [](const fs::path& file) { fs::create_hard_link(file, file.parent_path() / "other-name.json"); },
     Kind::kOtherNames,
     "it has another name (a hard link), which a save under this name would leave with the old text"},
};

INSTANTIATE_TEST_SUITE_P(Meanwhile, RuleRefuses, testing::ValuesIn(kRefusedSaves), vxtest::CaseName());

// A name that now leads elsewhere is refused even when saving anyway: the save would write a
// file that was never opened, such as one of another user's that a link points at.
struct Redirection {
    const char* name;
    // Sends the file's name elsewhere, to a file that holds "not a story".
    void (*redirect)(const fs::path& file);
};

class RedirectedName : public FileSaveTest, public testing::WithParamInterface<Redirection> {
protected:
    void TearDown() override {
        // The folder may have become a link to a folder beside it.
        if (fs::is_symlink(fFolder)) fs::remove(fFolder);
        fs::remove_all(fFolder.string() + ".moved");
        FileSaveTest::TearDown();
    }
};

TEST_P(RedirectedName, IsRefusedEvenWhenSavingAnyway) {
    if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoSymbolicLinks;
    const fs::path opened = fs::weakly_canonical(fFile);
    GetParam().redirect(fFile);
    SaveRules anyway;
    anyway.opened = fOpened;
    try {
        SaveFileContents(fFile, "the new text", anyway);
        ADD_FAILURE() << "saved through the redirected name";
    } catch (const SaveRefusal& refusal) {
        EXPECT_EQ(refusal.GetKind(), Kind::kLeadsElsewhere);
        EXPECT_EQ(std::string(refusal.what()), fFile.string() + ": cannot save: the name now leads to " +
                                                   fs::weakly_canonical(fFile).string() + ", not to " +
                                                   opened.string() + ", the file that was opened");
    }
    EXPECT_EQ(vxtest::FileContents(fFile), "not a story");
}

const Redirection kRedirections[] = {
    {"ALinkToAnotherFile",
     [](const fs::path& file) {
         std::ofstream(file.parent_path() / "victim.conf") << "not a story";
         fs::remove(file);
         fs::create_symlink(file.parent_path() / "victim.conf", file);
     }},
    // The folder on the way becomes a link to a folder that holds a story.json of its own.
    {"AFolderOnTheWaySwappedForALink",
     [](const fs::path& file) {
         const fs::path folder = file.parent_path();
         fs::create_directory(folder / "elsewhere");
         std::ofstream(folder / "elsewhere" / "story.json") << "not a story";
         fs::rename(folder, folder.string() + ".moved");
         fs::create_symlink(folder.string() + ".moved/elsewhere", folder);
     }},
};

INSTANTIATE_TEST_SUITE_P(Swaps, RedirectedName, testing::ValuesIn(kRedirections), vxtest::CaseName());

TEST_F(FileSaveTest, SavingAnywayWritesOverAChangedReadOnlyOrLinkedFile) {
    if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoPosixModes;
    std::ofstream(fFile, std::ios::app) << " and more";
    fs::permissions(fFile, fs::perms::owner_read);
    fs::create_hard_link(fFile, fFolder / "other-name.json");
    SaveRules anyway;
    anyway.opened = fOpened;
    SaveFileContents(fFile, "the new text", anyway);
    EXPECT_EQ(vxtest::FileContents(fFile), "the new text");
    EXPECT_EQ(fs::status(fFile).permissions(), fs::perms::owner_read);
    EXPECT_EQ(vxtest::FileContents(fFolder / "other-name.json"), std::string(kOld) + " and more");
}

TEST_F(FileSaveTest, MoreBytesThanTheReadersTakeAreRefusedAsTheyAreWritten) {
    SaveRules rules = Guarded();
    rules.maxBytes = 10;
    rules.limit = "the most that the reader takes";
    {
        FileSave save(fFile, rules);
        save.Write("0123456789");
        try {
            save.Write("!");
            ADD_FAILURE() << "wrote past the limit";
        } catch (const SaveRefusal& refusal) {
            EXPECT_EQ(refusal.GetKind(), Kind::kTooLarge);
            EXPECT_EQ(std::string(refusal.what()),
                      fFile.string() +
                          ": cannot save: it would have more than 10 bytes, the most that the reader takes; the file "
                          "on disk is as it was");
        }
    }
    EXPECT_EQ(vxtest::FileContents(fFile), kOld);
    EXPECT_EQ(vxtest::EntriesIn(fFolder), 1u);
    // Up to the limit is no refusal.
    SaveFileContents(fFile, "0123456789", rules);
    EXPECT_EQ(vxtest::FileContents(fFile), "0123456789");
}

#ifdef __linux__
// An access control list as the system stores it: version 2, then the entries of the owner,
// one named user, the owning group, the mask and the others (tag, permissions, ID).
std::string AccessList(std::uint32_t namedUser) {
    std::string bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
    };
    put(2, 4);
    for (const auto& [tag, permissions, id] :
         {std::tuple{0x01u, 6u, ~0u}, std::tuple{0x02u, 4u, namedUser}, std::tuple{0x04u, 4u, ~0u},
          std::tuple{0x10u, 4u, ~0u}, std::tuple{0x20u, 0u, ~0u}}) {
        put(tag, 2);
        put(permissions, 2);
        put(id, 4);
    }
    return bytes;
}

std::string Attribute(const fs::path& file, const char* name) {
    char value[256];
    const ssize_t size = getxattr(file.c_str(), name, value, sizeof value);
    return size < 0 ? std::string("(none: ") + std::strerror(errno) + ")"
                    : std::string(value, static_cast<std::size_t>(size));
}
#endif

TEST_F(FileSaveTest, ExtendedAttributesAndTheAccessListAreKept) {
#ifndef __linux__
    GTEST_SKIP() << "extended attributes are Linux's";
#else
    const std::string list = AccessList(65534);
    if (setxattr(fFile.c_str(), "user.origin", "scanner", 7, 0) != 0 ||
        setxattr(fFile.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0) {
        GTEST_SKIP() << "the file system of " << fFolder << " keeps no extended attributes: " << std::strerror(errno);
    }
    const auto mode = fs::status(fFile).permissions();
    SaveFileContents(fFile, "the new text", Guarded());
    EXPECT_EQ(vxtest::FileContents(fFile), "the new text");
    EXPECT_EQ(Attribute(fFile, "user.origin"), "scanner");
    EXPECT_EQ(Attribute(fFile, "system.posix_acl_access"), list);
    EXPECT_EQ(fs::status(fFile).permissions(), mode) << "the group's bits are the list's mask, as before";
#endif
}

#ifndef _WIN32
// A file named as a save's temporary file, held as a running save holds it.
class HeldLikeARunningSave {
public:
    explicit HeldLikeARunningSave(const fs::path& file) : fDescriptor(open(file.c_str(), O_CREAT | O_RDWR, 0600)) {
        EXPECT_EQ(flock(fDescriptor.Get(), LOCK_EX), 0);
    }

private:
    FileDescriptor fDescriptor;
};
#endif

// Two saves of one file at once each keep their own temporary file; a leftover that no save
// holds goes.
TEST_F(FileSaveTest, ASaveRemovesOnlyLeftoversThatNoRunningSaveHolds) {
    const fs::path leftover = fFolder / (TemporaryPrefix(fFile) + "Left01");
    std::ofstream(leftover) << "half of a story";
    FileSave first(fFile);
    FileSave second(fFile);
    EXPECT_FALSE(fs::exists(leftover));
    first.Write("the first");
    second.Write("the second");
    EXPECT_EQ(vxtest::EntriesIn(fFolder), 3u) << "the story and a temporary file of each save";
    const Replacement firstSaved = first.Commit();
    EXPECT_EQ(firstSaved.removedLeftovers, std::vector<fs::path>{leftover});
    EXPECT_EQ(vxtest::FileContents(fFile), "the first");
    EXPECT_TRUE(second.Commit().removedLeftovers.empty());
    EXPECT_EQ(vxtest::FileContents(fFile), "the second");
    EXPECT_EQ(vxtest::EntriesIn(fFolder), 1u);
#ifndef _WIN32
    // One that another process holds stays too.
    const fs::path held = fFolder / (TemporaryPrefix(fFile) + "Held01");
    {
        const HeldLikeARunningSave running(held);
        EXPECT_TRUE(ReplaceFileContents(fFile, "the third").removedLeftovers.empty());
        EXPECT_TRUE(fs::exists(held));
    }
    EXPECT_EQ(ReplaceFileContents(fFile, "the fourth").removedLeftovers, std::vector<fs::path>{held});
#endif
}

}  // namespace
}  // namespace vellix
