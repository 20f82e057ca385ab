/*
 * Runs the vxrc command line in-process through RunVxrc and checks its exit code, its messages and
 * the files it leaves behind. Every test gets its own empty directory, which holds the output and
 * any faulty sources the test writes. Run collects both output streams in members of the fixture,
 * so a test that calls it more than once has to clear them in between. Successful runs use the
 * real Corvalle headers and sources, and the first one is compared with the bytes that the library
 * call produces for the same input.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "CompiledResources.h"
#include "ExpectedBytes.h"
#include "vxrc/CommandLine.h"

namespace rescomp_test {
namespace {

namespace fs = std::filesystem;

class CommandLine : public testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture that run at the same time
        // in separate processes do not delete each other's files.
        fDirectory = fs::path(testing::TempDir()) /
                     ("vxrc-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed before TearDown may have left files here, and they would upset the
        // checks that list the directory.
        fs::remove_all(fDirectory);
        fs::create_directories(fDirectory);
        fOutput = fDirectory / "Out.vxrsrc";
    }
    void TearDown() override { fs::remove_all(fDirectory); }

    int Run(std::vector<std::string> arguments) { return vxrc::RunVxrc(arguments, fOut, fErr); }

    // Repeats --ids once for each header, then gives -o and the sources. The header order is that
    // of CorvalleHeaders, as in the library call that makes the reference bytes.
    std::vector<std::string> Arguments(const std::vector<fs::path>& sources) const {
        std::vector<std::string> arguments;
        for (const auto& header : CorvalleHeaders()) arguments.insert(arguments.end(), {"--ids", header.string()});
        arguments.insert(arguments.end(), {"-o", fOutput.string()});
        for (const auto& source : sources) arguments.push_back(source.string());
        return arguments;
    }

    // Lists direct children only, in an unspecified order. The callers therefore compare it with a
    // list of a single path; a test expecting several files would have to sort first.
    std::vector<fs::path> FilesInDirectory() const {
        return {fs::directory_iterator(fDirectory), fs::directory_iterator()};
    }

    fs::path fDirectory;
    fs::path fOutput;
    std::ostringstream fOut;
    std::ostringstream fErr;
};

TEST_F(CommandLine, WritesTheContainerAndNothingElse) {
    ASSERT_EQ(Run(Arguments(CorvalleSources())), 0) << fErr.str();
    std::ifstream in(fOutput, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(SameBytes(written, CorvalleContainerBytes()));
    EXPECT_EQ(FilesInDirectory(), std::vector<fs::path>{fOutput});
    EXPECT_EQ(fErr.str(), "");
}

// The output is replaced as every file of the project is: it keeps its mode, and the
// temporary file of a killed run is removed and named.
TEST_F(CommandLine, ReplacesTheOutputKeepingItsModeAndRemovesALeftover) {
    // The temporary stream is destroyed at the end of the statement, so the text is on disk and
    // the file closed before Run starts.
    std::ofstream(fOutput) << "old";
    // Mode 0640 differs from what a newly created file usually gets, so the later check can tell a
    // kept mode from a default one.
    fs::permissions(fOutput, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The leftover's name is a dot, the output's name, ".~" and six characters; Run has to
    // recognize it by that pattern.
    const fs::path leftover = fDirectory / ".Out.vxrsrc.~Ab12Cd";
    std::ofstream(leftover) << "half a container";
    ASSERT_EQ(Run(Arguments(CorvalleSources())), 0) << fErr.str();
    EXPECT_EQ(fErr.str(), "vxrc: Removed " + leftover.string() + ", left by a save that was interrupted.\n");
    EXPECT_EQ(fs::status(fOutput).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FilesInDirectory(), std::vector<fs::path>{fOutput});
}

TEST_F(CommandLine, FailedCompileReportsThePlaceAndWritesNoFile) {
    const fs::path source = fDirectory / "Bad.yaml";
    // The first resource is valid, which shows that one error stops the whole output. In the
    // second line the bracket is at column 26, so the unknown symbol is reported at 2:27.
    std::ofstream(source) << "- id-list: { id: 1, ids: [] }\n- id-list: { id: 2, ids: [kNoSuchID] }\n";
    EXPECT_EQ(Run(Arguments({source})), 1);
    EXPECT_EQ(fErr.str(), "vxrc: " + source.string() + ":2:27: unknown symbol 'kNoSuchID'\n");
    EXPECT_EQ(FilesInDirectory(), std::vector<fs::path>{source});
}

TEST_F(CommandLine, MissingSourceIsNamed) {
    const fs::path missing = fDirectory / "Missing.yaml";
    EXPECT_EQ(Run(Arguments({missing})), 1);
    // Only the beginning is compared, which leaves the rest of the message open.
    EXPECT_TRUE(fErr.str().starts_with("vxrc: " + missing.string() + ": cannot open the file")) << fErr.str();
}

// A directory or a FIFO among the sources is refused by its kind before anything waits on
// it, and nothing is written.
TEST_F(CommandLine, ASourceThatIsNoRegularFileIsRefusedByItsKind) {
    const fs::path folder = fDirectory / "Sources";
    fs::create_directory(folder);
    const fs::path fifo = fDirectory / "Pipe.yaml";
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here. If
    // the kind were not checked first, this test would hang instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        fs::path source;
        const char* kind;
    } cases[] = {{folder, "a directory"}, {fifo, "a FIFO or pipe"}};
    for (const auto& test : cases) {
        // The stream accumulates, so without this the second message would be compared with both.
        fErr.str("");
        EXPECT_EQ(Run(Arguments({test.source})), 1);
        EXPECT_EQ(fErr.str(), "vxrc: " + test.source.string() + ": cannot open the file: it is " + test.kind +
                                  ", not a regular file\n");
    }
    // The directory holds the folder and the FIFO anyway, so this looks for the output alone.
    EXPECT_FALSE(fs::exists(fOutput));
}

TEST_F(CommandLine, HelpPrintsTheUsage) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_TRUE(fOut.str().starts_with("usage: vxrc --ids HEADER")) << fOut.str();
}

TEST_F(CommandLine, UsageErrorsFailWithAHint) {
    // The rows also fix which error wins. With no arguments at all, the missing --ids is named
    // first; an unknown option or a bad format is reported even though --ids and -o are missing
    // too.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "no --ids header given"},
        {{"--ids", "a.h", "s.yaml"}, "no output file given (-o)"},
        {{"--ids", "a.h", "-o", "out"}, "no source given"},
        {{"--ids", "a.h", "-o", "out", "-o", "again", "s.yaml"}, "-o is given twice"},
        {{"--ids"}, "--ids needs a file name"},
        {{"--verbose", "s.yaml"}, "unknown option '--verbose'"},
        {{"--format"}, "--format needs vxrsrc or res"},
        {{"--format", "rc", "s.yaml"}, "unknown format 'rc': expected vxrsrc or res"},
        {{"--format", "res", "--format", "res", "s.yaml"}, "--format is given twice"},
    };
    for (const auto& [arguments, message] : cases) {
        fErr.str("");
        EXPECT_EQ(Run(arguments), 1) << message;
        EXPECT_EQ(fErr.str(), "vxrc: " + message + " (see vxrc --help)\n");
    }
}

}  // namespace
}  // namespace rescomp_test
