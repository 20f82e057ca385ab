// The one writer of whole files: what it replaces is replaced in one step or not at all, with
// nothing of a failed write left behind, no descriptor left open, and a name that is a device
// or a FIFO written into instead of replaced by a regular file.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "io/FileReplacement.h"
#include "support/FileContents.h"
#include "support/TestPlatform.h"

namespace vellix {
namespace {

namespace fs = std::filesystem;

// A folder of its own, and at the end as many descriptors open as at the start.
class FileReplacement : public testing::Test {
protected:
    void SetUp() override {
        fFolder = vxtest::MakeUniqueFolder("vellix-io-");
        fDescriptors = vxtest::OpenDescriptors();
    }
    void TearDown() override {
        EXPECT_EQ(vxtest::OpenDescriptors(), fDescriptors) << "a descriptor was left open";
        fs::remove_all(fFolder);
    }
    fs::path Old(const std::string& name, const std::string& contents = "old") {
        std::ofstream(fFolder / name, std::ios::binary) << contents;
        return fFolder / name;
    }
    fs::path fFolder;
    long fDescriptors = 0;
};

TEST_F(FileReplacement, WritesTheBytesAsTheyAreInANewFileThatTakesTheName) {
    const fs::path file = Old("out.bin");
    const std::string bytes("\0\x01\xFF\r\n\0no newline at the end", 27);
#ifndef _WIN32
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
#endif
    const Replacement replacement = ReplaceFileContents(file, bytes);
    EXPECT_EQ(vxtest::FileContents(file), bytes);
    EXPECT_EQ(replacement.written, file);
    EXPECT_TRUE(replacement.removedLeftovers.empty());
    EXPECT_EQ(vxtest::EntriesIn(fFolder), 1u);
#ifndef _WIN32
    // A new file renamed over the old one, never the old one cut and written again, so that
    // a reader of the old file or a kill in the middle never sees half of the new bytes.
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
#endif
}

TEST_F(FileReplacement, ALongNameIsCutForItsTemporaryFileBetweenCharacters) {
    if (vxtest::kOnWindows) GTEST_SKIP() << "Windows counts a name in UTF-16 units, of which this one needs no cut";
    // 125 two-byte characters: cut at an odd number of bytes, a character would be split.
    std::string name;
    for (int character = 0; character < 125; ++character) name += "\xC3\xA9";
    const std::string prefix = TemporaryPrefix(fFolder / name);
    ASSERT_LE(prefix.size() + 6, 255u);
    ASSERT_GT(prefix.size(), 200u);
    EXPECT_EQ(prefix.substr(prefix.size() - 2), ".~");
    const std::string kept = prefix.substr(1, prefix.size() - 3);
    EXPECT_EQ(kept.size() % 2, 0u) << "a character was split";
    EXPECT_EQ(name.compare(0, kept.size(), kept), 0);
    ReplaceFileContents(fFolder / name, "new");
    EXPECT_EQ(vxtest::FileContents(fFolder / name), "new");
}

#ifndef _WIN32
// Past RLIMIT_FSIZE, a write fails with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &fBefore);
        fSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = fBefore;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &fBefore);
        std::signal(SIGXFSZ, fSignal);
    }

private:
    rlimit fBefore{};
    void (*fSignal)(int) = SIG_DFL;
};
#endif

TEST_F(FileReplacement, AWriteCutShortNamesTheStepAndLeavesTheOldFileAndNothingElse) {
    if (vxtest::kOnWindows) GTEST_SKIP() << "Windows has no limit of a file's size to run into";
#ifndef _WIN32
    const fs::path file = Old("story.json", "the old story, whole");
    try {
        const FileSizeLimit limit(4096);
        ReplaceFileContents(file, std::string(100000, 'x'));
        ADD_FAILURE() << "wrote past the limit";
    } catch (const FileError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind(file.string() + ": cannot save: writing " + (fFolder / ".story.json.~").string(), 0),
                  0u)
            << message;
        EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
    }
    EXPECT_EQ(vxtest::FileContents(file), "the old story, whole");
    EXPECT_EQ(vxtest::EntriesIn(fFolder), 1u) << "the temporary file was left";
#endif
}

// Contents made a piece at a time arrive whole and in order; a maker that fails after some
// pieces ends the replacement as a failed write does, and its error passes on.
TEST_F(FileReplacement, ContentsMadeInPiecesReplaceTheFileOnlyWhenAllAreMade) {
    const fs::path file = Old("story.json", "the old story, whole");
    const std::string pieces[] = {"{\"first\": ", std::string(300000, 'x'), "\"last\"}"};
    ReplaceFileContents(file, [&](const std::function<void(std::string_view)>& write) {
        for (const std::string& piece : pieces) write(piece);
    });
    EXPECT_EQ(vxtest::FileContents(file), pieces[0] + pieces[1] + pieces[2]);

    Old("story.json", "the old story, whole");
    EXPECT_THROW(ReplaceFileContents(file,
                                     [&](const std::function<void(std::string_view)>& write) {
                                         write(pieces[1]);
                                         throw std::runtime_error("the maker failed");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(vxtest::FileContents(file), "the old story, whole");
    EXPECT_EQ(vxtest::EntriesIn(fFolder), 1u) << "the temporary file was left";
}

// The set-ID bits stay with the owner they were meant for: a writer who may not give the new
// file the old one's owner and group gets it without them, and an owner who writes the file
// keeps them (the system takes them off a file that someone not privileged writes to, so
// the mode is given after the bytes). Run by a child that has become nobody.
TEST_F(FileReplacement, SetIdBitsStayOnlyWithTheOwnerTheyWereMeantFor) {
#ifdef _WIN32
    GTEST_SKIP() << vxtest::kNoPosixModes;
#else
    if (geteuid() != 0) GTEST_SKIP() << "only root may make files of other users and become nobody";
    constexpr uid_t kNobody = 65534;
    fs::permissions(fFolder, fs::perms::all);
    const struct {
        const char* what;
        uid_t owner;
        gid_t group;
        mode_t kept;
    } cases[] = {{"another user's", 4321, 4322, 0755}, {"the writer's own", kNobody, kNobody, 06755}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const fs::path file = Old("tool");
        ASSERT_EQ(chown(file.c_str(), test.owner, test.group), 0);
        ASSERT_EQ(chmod(file.c_str(), 06755), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool replaced = false;
            if (setgid(kNobody) == 0 && setuid(kNobody) == 0) {
                try {
                    ReplaceFileContents(file, "new");
                    replaced = true;
                } catch (const FileError&) {
                }
            }
            _exit(replaced ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not replace the file";
        struct stat replaced {};
        ASSERT_EQ(stat(file.c_str(), &replaced), 0);
        EXPECT_EQ(vxtest::FileContents(file), "new");
        EXPECT_EQ(replaced.st_uid, kNobody);
        EXPECT_EQ(replaced.st_mode & 07777, test.kept);
    }
#endif
}

// A device or a FIFO is written into; replacing it would put a regular file where it was.
TEST_F(FileReplacement, ADeviceOrAFifoIsWrittenIntoAndStaysWhatItIs) {
    if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoFifos;
#ifndef _WIN32
    EXPECT_EQ(WriteFileContents("/dev/null", "<svg/>").written, "/dev/null");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const fs::path fifo = fFolder / "picture.svg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string read;
    std::thread reader([&] { read = vxtest::FileContents(fifo); });
    WriteFileContents(fifo, "<svg>through a pipe</svg>");
    reader.join();
    EXPECT_EQ(read, "<svg>through a pipe</svg>");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(vxtest::EntriesIn(fFolder), 1u);

    // Any other file is replaced as a whole.
    const fs::path file = Old("picture-2.svg");
    WriteFileContents(file, "<svg/>");
    EXPECT_EQ(vxtest::FileContents(file), "<svg/>");
    EXPECT_EQ(vxtest::EntriesIn(fFolder), 2u);
#endif
}

TEST_F(FileReplacement, ADirectoryIsNeitherReplacedNorWrittenInto) {
    fs::create_directory(fFolder / "dir");
    for (auto write : {&ReplaceFileContents, &WriteFileContents}) {
        try {
            write(fFolder / "dir", "bytes");
            ADD_FAILURE() << "wrote over a directory";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find("is no regular file"), std::string::npos) << error.what();
        }
        EXPECT_TRUE(fs::is_directory(fFolder / "dir"));
        EXPECT_EQ(vxtest::EntriesIn(fFolder), 1u);
    }
}

}  // namespace
}  // namespace vellix
