// The story's journal on a real story: what each kind of write records, that what it
// records takes the story back exactly (also which paragraphs follow their style), that a
// write that changes nothing is no edit, and that the journal keeps within its bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "text/KeepAttributes.h"
#include "text/Story.h"
#include "text/WrittenBefore.h"
#include "vx/Memory.h"
#include "vx/ids/VellixIDs.h"

namespace vellix::test {
namespace {

constexpr std::int32_t kParagraphs = 600;  // more than two of the blocks the columns are written in

// What the story stores, as its file would: each paragraph's and style's own settings, and
// the lock.
struct Stored {
    // An unset setting stays std::nullopt, so a paragraph that leaves a value to its style
    // compares unequal to one that sets the same value itself.
    std::vector<std::optional<std::int16_t>> paragraphs;  // by row, then by place
    std::vector<std::optional<std::int16_t>> styles;
    bool locked = false;
    bool operator==(const Stored&) const = default;
};

Stored StoredIn(const Story& story) {
    Stored stored;
    // The rows of one place are stored together before those of the next, so the setting at
    // `place` for `row` lies at place * row count + row. Two snapshots line up only if the number
    // of rows is the same.
    for (std::size_t place = 0; place < KeepColumns::kSettings; ++place) {
        for (KeepColumns::Row row = 0; row < story.ParagraphColumns().CountRows(); ++row) {
            stored.paragraphs.push_back(story.ParagraphColumns().Get(place, row));
        }
        for (KeepColumns::Row row = 0; row < story.StyleColumns().CountRows(); ++row) {
            stored.styles.push_back(story.StyleColumns().Get(place, row));
        }
    }
    stored.locked = story.IsLocked();
    return stored;
}

class StoryJournalTest : public testing::Test {
protected:
    // 600 paragraphs keeping 0 lines with the next, but the sixth, which keeps 1; paragraphs
    // 101 to 200 follow the style Heading, which keeps 2, and leave it to the style.
    void SetUp() override {
        // Taken before the story is filled, so what the setup and the test allocate counts against
        // it.
        memoryBefore = vx::LiveAllocations();
        ParagraphStyle& heading = story.AddStyle("Heading");
        heading.SetAttribute(kKeepWithNextNLinesAttributeBoss, 2);
        for (std::int32_t i = 0; i < kParagraphs; ++i) story.AddParagraph("paragraph");
        story.GetParagraph(5)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 1);
        for (std::int32_t i = 100; i < 200; ++i) story.SetParagraphStyle(i, 0);
        // Takes away the paragraphs' own 0, so that Heading's 2 shows in them.
        story.ResetParagraphs(kKeepWithNextNLinesAttributeBoss, 100, 100);
        // Started last, so that building the story leaves no entries and `loaded` is the oldest
        // revision that can be taken back to.
        story.StartJournal();
        loaded = story.GetRevision();
    }
    // The story is a member and still alive here, so the count has to return to its start without
    // help from the story's destructor.
    void TearDown() override { EXPECT_EQ(vx::LiveAllocations(), memoryBefore) << "memory leaked"; }

    const JournalEntry& OnlyEntrySince(std::uint64_t revision) {
        // An absent result means the journal cannot tell about that revision, an empty one that
        // nothing was written since; both fail the check.
        const auto entries = story.Journal().Since(revision);
        EXPECT_TRUE(entries && entries->size() == 1);
        return entries->front();
    }

    std::size_t memoryBefore = 0;
    Story story;
    std::uint64_t loaded = 0;
};

struct WriteCase {
    const char* name;
    // Has to amount to exactly one edit, since the test expects the revision to rise by one.
    std::function<void(Story&)> write;
    JournalTarget target;
    // The first row written, counted among paragraphs or among styles according to `target`.
    KeepColumns::Row first;
    KeepColumns::Row count;
    bool uniform;  // what the rows held before was one value
};

class JournalWrite : public StoryJournalTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(JournalWrite, IsOneEntryThatTakesTheStoryBackExactly) {
    const WriteCase& row = GetParam();
    // Copied before the write, because the story itself is what changes.
    const Stored before = StoredIn(story);
    row.write(story);
    ASSERT_EQ(story.GetRevision(), loaded + 1);
    const JournalEntry& entry = OnlyEntrySince(loaded);
    EXPECT_EQ(entry.revision, loaded + 1);
    EXPECT_EQ(entry.target, row.target);
    EXPECT_EQ(entry.first, row.first);
    EXPECT_EQ(entry.count, row.count);
    EXPECT_EQ(entry.uniform, row.uniform);
    // Filling 300 like paragraphs leaves the list empty, while filling all 600, which differ,
    // stores 600 old values.
    EXPECT_EQ(entry.values.size(), row.uniform ? 0u : row.count) << "a run of like rows is kept as one value";
    EXPECT_EQ(HoldsAsAt(story, loaded), false);

    // Takes back the edits after the first revision up to and including the second, here the
    // single write.
    ASSERT_TRUE(story.TakeBack(loaded, loaded + 1));
    EXPECT_EQ(StoredIn(story), before);
    EXPECT_EQ(story.GetRevision(), loaded + 2) << "taking back is an edit of its own";
    // The content is what is compared, not the revision number, which has moved on by two.
    EXPECT_EQ(HoldsAsAt(story, loaded), true);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, JournalWrite,
    testing::Values(WriteCase{"OneParagraph",
                              [](Story& s) { s.GetParagraph(7)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 3); },
                              JournalTarget::kParagraphs, 7, 1, true},
                    WriteCase{"LikeParagraphs",
                              [](Story& s) { s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 300, 300, 4); },
                              JournalTarget::kParagraphs, 300, 300, true},
                    // Paragraph 6 keeps 1, 101 to 200 leave it to their style: the rows are copied.
                    WriteCase{"ParagraphsThatDiffer",
                              [](Story& s) { s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, kParagraphs, 4); },
                              JournalTarget::kParagraphs, 0, kParagraphs, false},
                    WriteCase{"ParagraphsBackToTheirStyle",
                              [](Story& s) { s.ResetParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 150); },
                              JournalTarget::kParagraphs, 0, 150, false},
                    WriteCase{"AStyle", [](Story& s) { s.GetStyle(0)->SetAttribute(kKeepTogetherAttributeBoss, 1); },
                              JournalTarget::kStyle, 0, 1, true},
                    WriteCase{"AStyleSettingUnset",
                              [](Story& s) { s.GetStyle(0)->RemoveAttribute(kKeepWithNextNLinesAttributeBoss); },
                              JournalTarget::kStyle, 0, 1, true}),
    vxtest::CaseName());

TEST_F(StoryJournalTest, AWriteThatChangesNothingIsNoEdit) {
    // The calls here ask for what is there already: 300 to 499 hold 0, 120 to 169 are left to
    // Heading, Heading holds 2 and does not set keep together, and the story is unlocked.
    story.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 300, 200, 0);
    story.ResetParagraphs(kKeepWithNextNLinesAttributeBoss, 120, 50);
    story.GetStyle(0)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 2);
    story.GetStyle(0)->RemoveAttribute(kKeepTogetherAttributeBoss);
    story.SetLocked(false);
    EXPECT_EQ(story.GetRevision(), loaded);
    EXPECT_TRUE(story.Journal().Since(loaded)->empty());
}

// Edits taken back in turn, newest first, also where they wrote the same rows.
TEST_F(StoryJournalTest, TakingBackARunOfEditsGivesBackWhatTheFirstFound) {
    const Stored before = StoredIn(story);
    story.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 50, 100, 5);
    story.GetStyle(0)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 4);
    // Overlaps the first fill in rows 50 to 119, which makes the order of taking back matter: this
    // entry holds 5 for them, and the fill's entry holds what was there at the start. Taken back
    // oldest first, the rows would end up at 5.
    story.ResetParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 120);
    story.FillParagraphs(kKeepTogetherAttributeBoss, 0, kParagraphs, 1);
    const std::uint64_t edited = story.GetRevision();
    ASSERT_EQ(edited, loaded + 4);
    ASSERT_TRUE(story.TakeBack(loaded, edited));
    EXPECT_EQ(StoredIn(story), before);
    EXPECT_FALSE(story.GetParagraph(150)->GetOwnAttribute(kKeepWithNextNLinesAttributeBoss))
        << "a paragraph that followed its style follows it again";
    // What was taken back can be taken back in its turn: the edits again.
    const Stored taken = StoredIn(story);
    // Taking back made four edits of its own; taking those back brings the original four edits
    // into force again.
    ASSERT_TRUE(story.TakeBack(edited, story.GetRevision()));
    // The fill stopped at paragraph 149, so 150 shows the 4 that Heading was given.
    EXPECT_EQ(story.GetParagraph(150)->GetAttribute(kKeepWithNextNLinesAttributeBoss), 4);
    ASSERT_TRUE(story.TakeBack(edited + 4, story.GetRevision()));
    EXPECT_EQ(StoredIn(story), taken);
}

TEST_F(StoryJournalTest, NothingIsTakenBackWhileTheStoryIsLockedOrBeyondWhatTheJournalHolds) {
    story.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 10, 3);
    story.SetLocked(true);
    // Locking is itself an edit with an entry, so the range starts after the fill's revision.
    const JournalEntry& lock = OnlyEntrySince(loaded + 1);
    EXPECT_EQ(lock.target, JournalTarget::kLock);
    EXPECT_FALSE(lock.lockedBefore);
    const Stored edited = StoredIn(story);
    // The range asked for holds just the fill and is known to the journal, so the lock is what
    // refuses it.
    EXPECT_FALSE(story.TakeBack(loaded, loaded + 1));
    EXPECT_EQ(StoredIn(story), edited);
    story.SetLocked(false);
    EXPECT_FALSE(story.TakeBack(loaded, story.GetRevision() + 1)) << "a revision yet to come";
    EXPECT_FALSE(story.TakeBack(loaded - 1, loaded)) << "a revision before the journal started";
    EXPECT_EQ(story.GetParagraph(0)->GetAttribute(kKeepWithNextNLinesAttributeBoss), 3);
}

TEST_F(StoryJournalTest, AddingParagraphsOrStylesStartsTheJournalAnew) {
    story.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 10, 3);
    const std::uint64_t edited = story.GetRevision();
    story.AddParagraph("one more");
    EXPECT_FALSE(story.Journal().Since(loaded)) << "entries before the new paragraph no longer tell";
    EXPECT_FALSE(story.TakeBack(loaded, edited));
    EXPECT_EQ(HoldsAsAt(story, loaded), std::nullopt);
    // The journal goes on recording from the present revision: the result is there but empty,
    // unlike the absent one for `loaded`.
    EXPECT_TRUE(story.Journal().Since(story.GetRevision())->empty());

    // StartJournal is not called on this story, so its writes leave no entries.
    Story loading;
    loading.AddParagraph("not journaled");
    loading.GetParagraph(0)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 1);
    EXPECT_FALSE(loading.Journal().IsRecording());
    EXPECT_FALSE(loading.Journal().Since(0)) << "a story that is loaded has nothing to take back";
}

TEST_F(StoryJournalTest, KeepsWithinItsBytesDroppingTheOldestEntriesButNoneItIsToldToKeep) {
    // Each edit of every paragraph, whose settings differ, copies the rows.
    auto editAll = [&](std::int16_t value) {
        story.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, kParagraphs, value);
        // Makes paragraph 6 differ again, so that the next fill has to store 600 values instead of
        // one. After a fill with 1 it changes nothing and is no edit.
        story.GetParagraph(5)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 1);
    };
    editAll(3);
    const std::size_t twoEdits = story.Journal().Bytes();
    // Room for about two copies of the rows, which the loop below exceeds, so the entries from
    // `loaded` on have to go.
    story.Journal().SetByteLimit(2 * twoEdits);
    for (std::int16_t value = 1; value <= 5; ++value) editAll(value);
    EXPECT_LE(story.Journal().Bytes(), 2 * twoEdits);
    EXPECT_GT(story.Journal().OldestKnown(), loaded);
    EXPECT_FALSE(story.Journal().Since(loaded));
    // Once entries are dropped the answer is neither true nor false, but unknown.
    EXPECT_EQ(HoldsAsAt(story, loaded), std::nullopt);

    const std::uint64_t kept = story.GetRevision();
    story.Journal().Keep(kept);
    for (std::int16_t value = 1; value <= 5; ++value) editAll(value);
    EXPECT_GT(story.Journal().Bytes(), 2 * twoEdits) << "an edit in progress outgrows the limit";
    ASSERT_TRUE(story.Journal().Since(kept));
    // One entry for each revision, with none dropped: the fill with 1 is a single edit and the
    // values 2 to 5 make two each, nine in all.
    EXPECT_EQ(story.Journal().Since(kept)->size(), story.GetRevision() - kept);
    // Moving the mark up to the present lets go of the entries it protected, and after one more
    // edit the journal is back within its limit.
    story.Journal().Keep(story.GetRevision());
    editAll(2);
    EXPECT_LE(story.Journal().Bytes(), 2 * twoEdits);
}

TEST_F(StoryJournalTest, TheStoryHoldsWhatItHeldOnceTheEditsSinceCancelOut) {
    story.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 300, 4);
    EXPECT_EQ(HoldsAsAt(story, loaded), false);
    story.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 300, 0);
    // An own 0 is not the same as leaving the setting to Heading, and paragraph 6 had 1, so both
    // still have to be put back.
    EXPECT_EQ(HoldsAsAt(story, loaded), false) << "paragraphs 6 and 101 to 200 held otherwise";
    story.GetParagraph(5)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 1);
    story.ResetParagraphs(kKeepWithNextNLinesAttributeBoss, 100, 100);
    // Nothing was taken back here; ordinary edits brought the rows to what they held, and that is
    // enough. The lock counts as part of the content too, as the next steps show.
    EXPECT_EQ(HoldsAsAt(story, loaded), true);
    story.SetLocked(true);
    EXPECT_EQ(HoldsAsAt(story, loaded), false);
    story.SetLocked(false);
    EXPECT_EQ(HoldsAsAt(story, loaded), true);
}

}  // namespace
}  // namespace vellix::test
