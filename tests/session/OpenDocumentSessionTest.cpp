// A session on an OpenDocument text: the sample saved as one, opened, edited through the
// panel, saved into the same package and opened again, on the real host with the built
// plug-ins. Each test ends with every allocation returned and every observer detached.
#include <gtest/gtest.h>

#include <fstream>

#include "session/KeepSession.h"
#include "support/ScratchFolder.h"
#include "support/TestPlatform.h"
#include "vx/CObserver.h"
#include "vx/Memory.h"
#include "vx/WBaseResourceAccess.h"

namespace {

using vellix::KeepSession;
using vellix::SessionResult;

// Measures around each test body: a test's sessions are locals, destroyed when the body returns,
// so TearDown counts only what they left behind.
class OpenDocumentSession : public testing::Test {
protected:
    void SetUp() override { memoryBefore = vx::LiveAllocations(); }
    void TearDown() override {
        EXPECT_EQ(vx::LiveAllocations(), memoryBefore) << "memory leaked";
        EXPECT_EQ(vx::AutoAttachedObservers(), 0u) << "an observer stayed attached";
        EXPECT_EQ(vx::OpenResourceAccesses(), 0u) << "a resource access was left open";
    }

    // With nullopt no story file is set, so the session has a story of its own to save. An
    // unreadable file makes the constructor throw, and the exception passes through here.
    std::unique_ptr<KeepSession> Open(const std::optional<std::filesystem::path>& story) {
        vellix::SessionOptions options;
        options.plugInFolder = VX_PLUGIN_DIR;
        options.storyFile = story;
        return std::make_unique<KeepSession>(options);
    }

    const vxtest::ScratchFolder folder{vxtest::ProcessTempPath("vellix-odt-session")};
    std::size_t memoryBefore = 0;
};

TEST_F(OpenDocumentSession, AnEditSavedIntoTheDocumentOpensAgainWithTheEditAlone) {
    const std::filesystem::path document = folder.Path() / "keep.odt";
    // The session is a temporary that ends with this statement, so only the file carries the story
    // on to the next one.
    ASSERT_FALSE(Open(std::nullopt)->Save(document).refused);

    auto session = Open(document);
    EXPECT_TRUE(session->StoryNotes().empty());
    EXPECT_EQ(session->CurrentDocument().GetName(), "Keeping together");
    ASSERT_FALSE(session->Select("2").refused);
    ASSERT_FALSE(session->Open(vellix::ViewKind::kPanel).refused);
    const SessionResult picked = session->Pick("start-para", "next-even-page");
    ASSERT_FALSE(picked.refused) << picked.reason;
    EXPECT_FALSE(picked.changes.Empty());
    // Given no path, Save writes to the file the session was opened from; the reopening below
    // reads that same path.
    const SessionResult saved = session->Save(std::nullopt);
    ASSERT_FALSE(saved.refused) << saved.reason;
    EXPECT_FALSE(session->HasUnsavedChanges());
    // Ending this session first means the next one can know the edit only from the package.
    session.reset();

    auto again = Open(document);
    ASSERT_FALSE(again->Select("2").refused);
    ASSERT_FALSE(again->Open(vellix::ViewKind::kPanel).refused);
    // Picking what paragraph 2 holds applies nothing; another paragraph still starts anywhere.
    EXPECT_TRUE(again->Pick("start-para", "next-even-page").NothingApplied());
    ASSERT_FALSE(again->Select("3").refused);
    EXPECT_FALSE(again->Pick("start-para", "anywhere").refused);
    // The pick before left paragraph 3 at this value, so repeating it must apply nothing.
    EXPECT_TRUE(again->Pick("start-para", "anywhere").NothingApplied());
}

TEST_F(OpenDocumentSession, ABrokenPackageIsRefusedWithTheEntry) {
    const std::filesystem::path broken = folder.Path() / "broken.odt";
    // The bytes start with a zip entry's signature but have no directory behind them. The stream
    // is a temporary, closed at the semicolon, so the file is complete before it is opened.
    std::ofstream(broken, std::ios::binary) << "PK\x03\x04 not a whole archive";
    try {
        Open(broken);
        FAIL() << "opened";
    } catch (const vellix::SessionError& error) {
        // A search rather than a comparison, as the message may hold more, such as the folder
        // before the name.
        EXPECT_NE(std::string(error.what()).find("broken.odt: not a zip package"), std::string::npos) << error.what();
    }
}

}  // namespace
