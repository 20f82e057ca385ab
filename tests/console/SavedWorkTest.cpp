// Nothing a person saved is lost, end to end through the built program: a save is refused,
// with the way on, when the story's file was changed by someone else, is read-only, has
// other names, or its name now leads to another file; a save keeps what the file carries
// besides its text; and it never removes the temporary file that a running save holds.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "VellixRun.h"
#include "support/CaseName.h"
#include "support/FileContents.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Neither paragraph sets keepWithNext, so a 2 or 3 found later must come from a save. Refused
// saves are checked against this exact text, so a mere reformatting of the file would fail them
// too.
constexpr const char* kStory = R"({"name": "Two", "paragraphs": [{"text": "one"}, {"text": "two"}]})";

// Counts paragraphs from 1, as the console's `select` does. A key that is absent reads as 0, the
// same as a stored 0; a missing paragraph or a file that is not JSON throws.
int WithNext(const fs::path& story, int paragraph) {
    return json::parse(vxtest::FileContents(story)).at("paragraphs").at(paragraph - 1).value("keepWithNext", 0);
}

// Fills the marks of an expected message. Each search starts again from the beginning, so it ends
// only because the path put in does not contain the mark itself. With a story at
// /tmp/x/story.json, "{dir}/.story.json.~Left01" becomes "/tmp/x/.story.json.~Left01".
std::string Replaced(std::string text, const fs::path& story) {
    for (const auto& [mark, path] :
         {std::pair<std::string, fs::path>{"{story}", story}, {"{dir}", story.parent_path()}}) {
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.replace(at, mark.size(), path.string());
        }
    }
    return text;
}

// Descriptors that the test holds while the console runs, closed at its end.
class HeldFiles {
public:
    ~HeldFiles() {
#ifndef _WIN32
        for (const int descriptor : fDescriptors) close(descriptor);
#endif
    }
    // Takes ownership: the destructor closes the descriptor, which also gives up a lock held
    // through it, so the caller must not close it.
    void Hold(int descriptor) { fDescriptors.push_back(descriptor); }

private:
    std::vector<int> fDescriptors;
};

class SavedWork : public testing::Test {
protected:
    void SetUp() override {
        // Links in the folder's path are resolved before the file name is added, because the
        // expected messages are built from fStory and compared as text.
        fStory = fs::weakly_canonical(vxtest::MakeUniqueFolder("vellix-saved-work-")) / "story.json";
        std::ofstream(fStory) << kStory;
    }
    void TearDown() override {
        // Entries can be removed only from a folder that its owner may write and search, so those
        // rights are set before the removal.
        fs::permissions(fStory.parent_path(), fs::perms::owner_all);
        fs::remove_all(fStory.parent_path());
    }
    fs::path fStory;
};

// The story's file as it stands before the console opens it; a script; what it says.
struct ScriptedSave {
    const char* name;
    void (*prepare)(const fs::path& story, HeldFiles& held);
    const char* script;
    int exitCode;
    const char* says;  // a part of what is printed ({story} and {dir} stand for the story's file and folder)
    void (*check)(const fs::path& story);
};

class ScriptedSaves : public SavedWork, public testing::WithParamInterface<ScriptedSave> {};

TEST_P(ScriptedSaves, KeepWhatWasSaved) {
    const ScriptedSave& row = GetParam();
    // Declared here and not inside the preparation, so that a lock taken there lasts through the
    // console's run and the row's check.
    HeldFiles held;
    row.prepare(fStory, held);
    // GTEST_SKIP in a preparation returns from that function alone; without this test the console
    // would still run on an unprepared story.
    if (IsSkipped()) return;
    const auto run = vxtest::RunConsole(row.script, {"--story", fStory.string()});
    EXPECT_EQ(run.exitCode, row.exitCode) << run.out << run.err;
    const std::string says = Replaced(row.says, fStory);
    // Both streams are searched as one text, so a row need not say whether its message is a
    // refusal on one or a report on the other.
    EXPECT_NE((run.out + run.err).find(says), std::string::npos) << says << "\n" << run.out << run.err;
    row.check(fStory);
}

// The edit gives paragraph 1 a keepWithNext of 2, which WithNext(story, 1) then finds in the file
// if the save went through.
constexpr const char* kEditAndSave = "select 1\nopen panel\ntype with-next 2\nsave\n";
constexpr const char* kEditAndSaveAnyway = "select 1\nopen panel\ntype with-next 2\nsave!\n";

void MakeReadOnly(const fs::path& story, HeldFiles&) {
    if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoPosixModes;
    // Replaces the whole mode instead of removing bits, which gives exactly the 0444 that the
    // refusal quotes.
    fs::permissions(story, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

void LinkAnotherName(const fs::path& story, HeldFiles&) { fs::create_hard_link(story, story.parent_path() / "b.json"); }

const ScriptedSave kScriptedSaves[] = {
    {"AReadOnlyStory", MakeReadOnly, kEditAndSave, 1,
     "{story}: cannot save: it is read-only (mode 0444); `save!` saves it anyway",
     [](const fs::path& story) { EXPECT_EQ(vxtest::FileContents(story), kStory); }},
    {"AReadOnlyStorySavedAnyway", MakeReadOnly, kEditAndSaveAnyway, 0, "Saved the story to {story}.",
     [](const fs::path& story) {
         EXPECT_EQ(WithNext(story, 1), 2);
         // The save must give the file its read-only mode again, not just get past it.
         EXPECT_EQ(fs::status(story).permissions(),
                   fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     }},
    {"AStoryWithAnotherName", LinkAnotherName, kEditAndSave, 1,
     "{story}: cannot save: it has another name (a hard link), which a save under this name would leave with the "
     "old text; `save!` saves it anyway",
     [](const fs::path& story) {
         EXPECT_EQ(vxtest::FileContents(story), kStory);
         EXPECT_EQ(vxtest::FileContents(story.parent_path() / "b.json"), kStory);
     }},
    {"AStoryWithAnotherNameSavedAnyway", LinkAnotherName, kEditAndSaveAnyway, 0, "Saved the story to {story}.",
     [](const fs::path& story) {
         EXPECT_EQ(WithNext(story, 1), 2);
         // The two names part here: story.json reads 2 while b.json still holds the old text, so
         // the save puts a new file under the name and does not write into the shared one.
         EXPECT_EQ(vxtest::FileContents(story.parent_path() / "b.json"), kStory) << "the other name keeps the old text";
     }},
    {"AStoryWithExtendedAttributes",
     []([[maybe_unused]] const fs::path& story, HeldFiles&) {
#ifndef __linux__
         GTEST_SKIP() << "extended attributes are Linux's";
#else
         // The value is stored as 7 bytes, without a terminating null. A file system may refuse
         // user attributes, which skips the case instead of failing it.
         if (setxattr(story.c_str(), "user.origin", "scanner", 7, 0) != 0) {
             GTEST_SKIP() << "the file system keeps no extended attributes: " << std::strerror(errno);
         }
#endif
     },
     kEditAndSave, 0, "Saved the story to {story}.",
     []([[maybe_unused]] const fs::path& story) {
         EXPECT_EQ(WithNext(story, 1), 2);
#ifdef __linux__
         char value[16];
         const ssize_t size = getxattr(story.c_str(), "user.origin", value, sizeof value);
         // getxattr returns -1 on failure. Raised to 0, that gives an empty string and a plain
         // mismatch, where a cast of -1 would ask for an enormous length. The length is also
         // needed because the value has no terminating null.
         EXPECT_EQ(std::string(value, static_cast<std::size_t>(std::max<ssize_t>(size, 0))), "scanner");
#endif
     }},
    // The console's save beside another save that is still writing its temporary file.
    {"ALeftoverThatARunningSaveHolds",
     []([[maybe_unused]] const fs::path& story, [[maybe_unused]] HeldFiles& held) {
#ifdef _WIN32
         GTEST_SKIP() << "a running save holds its file on Windows by opening it without sharing";
#else
         // The stream is a temporary, closed at the end of the statement, so this file is left
         // with no lock on it. The next one differs in being locked, and that is what must spare
         // it.
         std::ofstream(story.parent_path() / ".story.json.~Left01") << "half of a story";
         const int running = open((story.parent_path() / ".story.json.~Held01").c_str(), O_CREAT | O_RDWR, 0600);
         ASSERT_EQ(flock(running, LOCK_EX), 0);
         held.Hold(running);
#endif
     },
     kEditAndSave, 0, "Removed {dir}/.story.json.~Left01, left by a save that was interrupted.",
     [](const fs::path& story) {
         EXPECT_EQ(WithNext(story, 1), 2);
         EXPECT_TRUE(fs::exists(story.parent_path() / ".story.json.~Held01"));
         EXPECT_FALSE(fs::exists(story.parent_path() / ".story.json.~Left01"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, ScriptedSaves, testing::ValuesIn(kScriptedSaves), vxtest::CaseName());

// A console that waits at its prompt while something else happens to the story's file.
struct SaveMeanwhile {
    const char* name;
    std::vector<std::string> keys;
    // As an index into keys, 3 is the first key after the three of kEditThen: the edit is made but
    // not yet saved.
    std::size_t at;  // the key before which it happens
    void (*meanwhile)(const fs::path& story);
    std::vector<std::string> shown;  // parts of what the terminal shows
    void (*check)(const fs::path& story);
};

class SavesMeanwhile : public SavedWork, public testing::WithParamInterface<SaveMeanwhile> {};

TEST_P(SavesMeanwhile, AreNoticedBeforeTheFileIsReplaced) {
    const SaveMeanwhile& row = GetParam();
    // The callback acts while the console is still open on the story, so the change falls between
    // its reading of the file and its save.
    const auto run = vxtest::RunConsoleAtTerminal(row.keys, {"--story", fStory.string()}, [&](std::size_t key) {
        if (key == row.at) row.meanwhile(fStory);
    });
    // A skip inside `meanwhile` leaves only that function; the console still gets its remaining
    // keys, and the result is dropped here.
    if (IsSkipped()) return;
    // A refused save typed at the terminal does not make the exit code 1, as it does in the
    // scripted rows.
    EXPECT_EQ(run.exitCode, 0) << run.out;
    for (const std::string& part : row.shown) {
        EXPECT_NE(run.out.find(Replaced(part, fStory)), std::string::npos) << Replaced(part, fStory) << "\n" << run.out;
    }
    row.check(fStory);
}

// A second vellix on the same story edits paragraph 2 and saves.
void AnotherVellixSaves(const fs::path& story) {
    // This run ends before the waiting console gets its next key, so the other save is complete by
    // then.
    const auto other =
        vxtest::RunConsole("select 2\nopen panel\ntype with-next 3\nsave\n", {"--story", story.string()});
    EXPECT_EQ(other.exitCode, 0) << other.err;
}

// Each key line ends in a carriage return, as Enter sends it. This list must stay above
// kSavesMeanwhile, whose initializer reads it through EditThen; within a file such objects are
// initialized in order.
const std::vector<std::string> kEditThen = {"select 1\r", "open panel\r", "type with-next 2\r"};

// Puts the edit in front: {"save\r", "reload\r", "quit\r"} becomes six keys, with "save\r" at
// index 3.
std::vector<std::string> EditThen(std::vector<std::string> keys) {
    keys.insert(keys.begin(), kEditThen.begin(), kEditThen.end());
    return keys;
}

const char* const kChanged =
    "{story}: cannot save: it changed on disk since it was opened: another file took its name; `save!` saves it "
    "anyway, `reload` reads it again and drops the unsaved changes";

const SaveMeanwhile kSavesMeanwhile[] = {
    {"AnotherVellixSavedAndThisOneReads",
     EditThen({"save\r", "reload\r", "quit\r"}),
     3,
     AnotherVellixSaves,
     {kChanged, "Read {story} again: 2 paragraphs", "the unsaved changes were dropped"},
     [](const fs::path& story) {
         // The reload dropped this console's 2 for paragraph 1, and the file never received it.
         EXPECT_EQ(WithNext(story, 1), 0);
         EXPECT_EQ(WithNext(story, 2), 3) << "the other's edit is kept";
     }},
    {"AnotherVellixSavedAndThisOneSavesAnyway",
     EditThen({"save\r", "save!\r", "quit\r"}),
     3,
     AnotherVellixSaves,
     {kChanged, "Saved the story to {story}."},
     [](const fs::path& story) {
         EXPECT_EQ(WithNext(story, 1), 2);
         // This console read the story before the other save, so its own paragraph 2 still has no
         // setting and `save!` writes that over the 3.
         EXPECT_EQ(WithNext(story, 2), 0) << "saved anyway over the other's edit, as asked";
     }},
    // In a folder that another user can write, the story is swapped for a link to their target.
    {"TheStorySwappedForALink",
     EditThen({"save\r", "save!\r", "quit!\r"}),
     3,
     [](const fs::path& story) {
         if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoSymbolicLinks;
         std::ofstream(story.parent_path() / "victim.conf") << "not a story";
         // The name must be free first, since create_symlink fails on one that exists.
         fs::remove(story);
         fs::create_symlink(story.parent_path() / "victim.conf", story);
     },
     {"{story}: cannot save: the name now leads to {dir}/victim.conf, not to {story}, the file that was opened"},
     [](const fs::path& story) {
         // The keys try both `save` and `save!`, so the unchanged target shows that forcing does
         // not write through the link either. The edit stays unsaved, hence `quit!`.
         EXPECT_EQ(vxtest::FileContents(story.parent_path() / "victim.conf"), "not a story");
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, SavesMeanwhile, testing::ValuesIn(kSavesMeanwhile), vxtest::CaseName());

}  // namespace
