// Saving a story keeps the file as it was but for its text, and a save that cannot be done
// leaves the old file whole, says why, and leaves no temporary file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "io/FileReplacement.h"
#include "stories/StoryFile.h"
#include "support/FileContents.h"
#include "support/TestPlatform.h"

namespace vellix {
namespace {

namespace fs = std::filesystem;

// Each test works in a folder of its own: it puts an old file, links or leftovers there, saves the
// sample story with WriteStoryFile, then checks what lies on disk afterwards. StorySave makes that
// folder before the test and clears it after, and compares the count of open descriptors across
// the two. The fixtures derived from it run one test body over rows of modes, links or failures. A
// link or failure row carries a function instead of a path, because its files can only be built
// once the test's folder exists.
struct stat Stat(const fs::path& file) {
    struct stat status {};
    // stat follows links, so for a link this reports on the target. A failed call marks the test
    // failed but still returns, with the zeroed status.
    EXPECT_EQ(stat(file.string().c_str(), &status), 0) << file;
    return status;
}

class StorySave : public testing::Test {
protected:
    void SetUp() override {
        // The process ID keeps test programs that run at once apart. Tests within one program
        // share the path, so each clears it before use.
        folder = fs::temp_directory_path() / ("vellix-save-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The baseline for TearDown. Counting opens a descriptor itself, but it does so both
        // times, so the two counts still compare.
        descriptors = vxtest::OpenDescriptors();
    }
    void TearDown() override {
        EXPECT_EQ(vxtest::OpenDescriptors(), descriptors) << "a descriptor was left open";
        // A test may have taken the write permission from the folder, and without it the entries
        // could not be removed.
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }
    fs::path Old(const std::string& name, mode_t mode = 0644) {
        const fs::path file = folder / name;
        // The stream is a temporary, so the file is written and closed before its mode changes.
        std::ofstream(file) << "old";
        // The mode given at creation would be cut down by the umask; chmod sets it exactly, and
        // can also make the file read-only once its text is in.
        chmod(file.string().c_str(), mode);
        return file;
    }
    const std::string saved = FormatStory(SampleStory());
    fs::path folder;
    long descriptors = 0;
};

class ModeKept : public StorySave, public testing::WithParamInterface<mode_t> {};

TEST_P(ModeKept, ThroughASave) {
    if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoPosixModes;
    const fs::path file = Old("story.json", GetParam());
    EXPECT_TRUE(WriteStoryFile(file, SampleStory()).empty());
    EXPECT_EQ(vxtest::FileContents(file), saved);
    // The mask 07777 drops the file type bits and keeps the permissions with the set-ID and sticky
    // bits. In the row 0444 the old file is not writable, yet the save must succeed and leave it
    // 0444.
    EXPECT_EQ(Stat(file).st_mode & 07777, GetParam());
    EXPECT_EQ(vxtest::EntriesIn(folder), 1u);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeKept, testing::Values(0644, 0664, 0600, 0444, 0755),
                         [](const testing::TestParamInfo<mode_t>& row) {
                             char name[16];
                             // For example 0644 becomes "Mode0644". Sixteen bytes hold "Mode", the
                             // 11 octal digits of a full 32-bit value and the closing zero.
                             std::snprintf(name, sizeof name, "Mode%04o", static_cast<unsigned>(row.param));
                             return std::string(name);
                         });

TEST_F(StorySave, ANewFileGetsTheModeOfANewlyCreatedFile) {
    if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoPosixModes;
    // Fixes the mode to expect whatever the caller's umask: 0666 without 022 is 0644. The umask
    // belongs to the whole process, so the old one is put back before the check.
    const mode_t mask = umask(022);
    WriteStoryFile(folder / "new.json", SampleStory());
    umask(mask);
    EXPECT_EQ(Stat(folder / "new.json").st_mode & 07777, 0644u);
}

TEST_F(StorySave, TheOwnerAndGroupStayWhereTheProcessMayKeepThem) {
#ifdef _WIN32
    // Skipping at run time would not be enough here, since the calls below do not exist on Windows
    // and would not compile.
    GTEST_SKIP() << vxtest::kNoPosixModes;
#else
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    const fs::path file = Old("theirs.json", 0640);
    // chown takes plain numbers, so no such user or group has to exist.
    ASSERT_EQ(chown(file.c_str(), 4321, 4322), 0);
    WriteStoryFile(file, SampleStory());
    EXPECT_EQ(Stat(file).st_uid, 4321u);
    EXPECT_EQ(Stat(file).st_gid, 4322u);
    EXPECT_EQ(Stat(file).st_mode & 07777, 0640u);
#endif
}

// A link stays a link and its target takes the text, through relative and absolute links,
// chains of them, and a link to a file not yet there.
struct LinkCase {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;  // returns the link saved to
    const char* target;                                    // within the folder
};

class LinkKept : public StorySave, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkKept, AndItsTargetIsSaved) {
    if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoSymbolicLinks;
    fs::create_directories(folder / "real");
    const fs::path link = GetParam().make(folder);
    // With this umask a new file gets 0666 without 077, which is 0600. The rows with an existing
    // target set that same mode, so one expectation serves them all.
    const mode_t mask = umask(077);
    WriteStoryFile(link, SampleStory());
    umask(mask);
    // symlink_status looks at the link itself; a save that put a regular file in the link's place
    // would fail here.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(vxtest::FileContents(folder / GetParam().target), saved);
    EXPECT_EQ(Stat(folder / GetParam().target).st_mode & 07777, 0600u);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkKept,
                         testing::Values(LinkCase{"Relative",
                                                  [](const fs::path& folder) {
                                                      std::ofstream(folder / "real" / "story.json") << "old";
                                                      chmod((folder / "real" / "story.json").string().c_str(), 0600);
                                                      // A relative target counts from the folder that
                                                      // holds the link, not from the working directory.
                                                      fs::create_symlink("real/story.json", folder / "link.json");
                                                      return folder / "link.json";
                                                  },
                                                  "real/story.json"},
                                         LinkCase{"AChainOfTwo",
                                                  [](const fs::path& folder) {
                                                      std::ofstream(folder / "real" / "story.json") << "old";
                                                      chmod((folder / "real" / "story.json").string().c_str(), 0600);
                                                      fs::create_symlink(folder / "real" / "story.json",
                                                                         folder / "real" / "inner.json");
                                                      fs::create_symlink("real/inner.json", folder / "outer.json");
                                                      return folder / "outer.json";
                                                  },
                                                  "real/story.json"},
                                         LinkCase{"ToAFileNotYetThere",
                                                  [](const fs::path& folder) {
                                                      // A link may be made before its target exists; only
                                                      // the folder "real" is there, made by the test body.
                                                      fs::create_symlink("real/new.json", folder / "link.json");
                                                      return folder / "link.json";
                                                  },
                                                  "real/new.json"}),
                         [](const testing::TestParamInfo<LinkCase>& param) { return std::string(param.param.name); });

TEST_F(StorySave, ALongNameIsSavedWithAShortTemporaryName) {
    // 250 letters and the 5 of ".json" make 255, the longest file name common Linux file systems
    // take.
    const fs::path file = Old(std::string(255 - 5, 'n') + ".json");
    // The 6 stand for the random ending, as in "Ab12Cd" below, so the prefix may have at most 249
    // characters.
    EXPECT_LE(TemporaryPrefix(file).size() + 6, 255u);
    WriteStoryFile(file, SampleStory());
    EXPECT_EQ(vxtest::FileContents(file), saved);
    EXPECT_EQ(vxtest::EntriesIn(folder), 1u);
}

TEST_F(StorySave, TemporaryFilesOfAnInterruptedSaveGoAtTheNextSave) {
    const fs::path file = Old("story.json");
    const fs::path leftover = folder / (TemporaryPrefix(file) + "Ab12Cd");
    std::ofstream(leftover) << "half a story";
    // The prefix depends on the name of the file saved, which is what lets a save tell its own
    // leftovers from another story's.
    const fs::path other = folder / (TemporaryPrefix(folder / "other.json") + "Ab12Cd");
    std::ofstream(other) << "another story's";
    // The save returns the leftovers it removed.
    EXPECT_EQ(WriteStoryFile(file, SampleStory()), std::vector<fs::path>{leftover});
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(other));
}

// Marks the test skipped, with the reason, on Windows; true there.
bool SkippedOnWindows(const char* reason) {
    if (!vxtest::kOnWindows) return false;
    // GTEST_SKIP returns from the function it stands in without a value, so it needs a void lambda
    // here. The caller goes on running and must return by itself.
    [reason] { GTEST_SKIP() << reason; }();
    return true;
}

// Each failure names the file and the system's reason, and leaves the old file whole.
struct FailedSave {
    const char* name;
    // An empty path means that the case cannot be set up on this system or for this user.
    std::function<fs::path(const fs::path& folder)> make;  // returns the name saved to
    const char* reason;
};

class SaveFailure : public StorySave, public testing::WithParamInterface<FailedSave> {};

TEST_P(SaveFailure, SaysWhyAndLeavesTheOldFileWhole) {
    // Written before the row's function runs, as that may close the folder to new files.
    const fs::path old = Old("story.json");
    const fs::path file = GetParam().make(folder);
    // Comes before the check for an empty path, since a row skipped on Windows returns one too and
    // would be given the wrong reason.
    if (IsSkipped()) return;
    if (file.empty()) GTEST_SKIP() << "root writes where the permissions say no";
    // Counted after the row's own files are made: the loop of links, for one, starts with 3
    // entries, the old story and two links.
    const std::size_t entries = vxtest::EntriesIn(folder);
    try {
        WriteStoryFile(file, SampleStory());
        ADD_FAILURE() << "saved to " << file;
    } catch (const StoryError& error) {
        // rfind from position 0 can match only at the start, so this asks whether the message
        // begins with the file's name.
        EXPECT_EQ(std::string(error.what()).rfind(file.string() + ": cannot save: ", 0), 0u) << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos) << error.what();
    }
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(vxtest::FileContents(old), "old");
    EXPECT_EQ(vxtest::EntriesIn(folder), entries);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SaveFailure,
    testing::Values(
        FailedSave{"MissingFolder", [](const fs::path& folder) { return folder / "missing" / "story.json"; },
                   vxtest::kOnWindows ? "creating a temporary file in" : "No such file or directory"},
        FailedSave{"ADirectory",
                   [](const fs::path& folder) {
                       fs::create_directories(folder / "dir" / "inside");
                       return folder / "dir";
                   },
                   "is no regular file"},
        FailedSave{"ANameEndingInASlash", [](const fs::path& folder) { return fs::path(folder.string() + "/"); },
                   "the name ends in no file name"},
        FailedSave{"ALoopOfLinks",
                   [](const fs::path& folder) {
                       if (SkippedOnWindows(vxtest::kNoSymbolicLinks)) return fs::path();
                       // Each link names the other, so following them never reaches a file.
                       fs::create_symlink("b.json", folder / "a.json");
                       fs::create_symlink("a.json", folder / "b.json");
                       return folder / "a.json";
                   },
                   "Too many levels of symbolic links"},
        FailedSave{"AFolderThatTakesNoFile",
                   [](const fs::path& folder) {
                       if (SkippedOnWindows("Windows gives folders no permission to take files")) {
                           return fs::path();
                       }
                       // Reading and searching stay allowed, so the test can still count the
                       // entries; only creating a file is refused.
                       fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                       // Root may write whatever the mode bits say, so the save would not fail;
                       // the empty path has the test skipped.
                       return access(folder.string().c_str(), W_OK) == 0 ? fs::path() : folder / "story.json";
                   },
                   "Permission denied"}),
    [](const testing::TestParamInfo<FailedSave>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vellix
