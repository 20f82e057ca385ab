// The story's paragraphs as the composer reads them: each setting in effect (the paragraph's
// own, else the first along its style's chain of bases, else the attribute's default) and the
// style that gives it its keep with next and its keep lines together, read straight from the
// story's columns. Each test ends with every allocation returned and every observer detached.
#include <gtest/gtest.h>

#include <fstream>

#include "session/KeepSession.h"
#include "session/StoryLayout.h"
#include "support/ScratchFolder.h"
#include "support/TestPlatform.h"
#include "vx/CObserver.h"
#include "vx/Memory.h"
#include "vx/WBaseResourceAccess.h"

namespace {

using vellix::composer::StartParagraph;

struct Expected {
    const char* text;
    int keepWithNext;
    bool keepTogether;
    int keepFirst;
    StartParagraph start;
    const char* keepWithNextStyle;
    const char* keepLinesStyle;
};

TEST(DocumentParagraphs, TakeEachSettingFromTheParagraphItsStyleChainOrTheDefault) {
    const std::size_t memoryBefore = vx::LiveAllocations();
    {
        const vxtest::ScratchFolder folder{vxtest::ProcessTempPath("vellix-document-paragraphs")};
        // Sub is based on Heading, and Plain sets nothing.
        const std::string story = R"({"name": "Styled", "styles": [
            {"name": "Heading", "keepWithNext": 2, "keepTogether": true, "keepFirst": 3},
            {"name": "Sub", "basedOn": "Heading", "keepTogether": false, "start": "next-page"},
            {"name": "Plain"}],
          "paragraphs": [
            {"text": "own", "keepWithNext": 3},
            {"text": "heading", "style": "Heading"},
            {"text": "sub", "style": "Sub"},
            {"text": "sub of its own", "style": "Sub", "keepWithNext": 0, "keepTogether": true},
            {"text": "plain", "style": "Plain"},
            {"text": "heading again", "style": "Heading", "start": "next-odd-page"}]})";
        std::ofstream(folder.Path() / "styled.json") << story;
        vellix::SessionOptions options;
        options.plugInFolder = VX_PLUGIN_DIR;
        options.storyFile = folder.Path() / "styled.json";
        vellix::KeepSession session(options);

        const std::vector<Expected> expected = {
            {"own", 3, false, 2, StartParagraph::Anywhere, "", ""},
            {"heading", 2, true, 3, StartParagraph::Anywhere, "Heading", "Heading"},
            {"sub", 2, false, 3, StartParagraph::OnNextPage, "Heading", "Sub"},
            {"sub of its own", 0, true, 3, StartParagraph::OnNextPage, "", ""},
            {"plain", 0, false, 2, StartParagraph::Anywhere, "", ""},
            {"heading again", 2, true, 3, StartParagraph::OnNextOddPage, "Heading", "Heading"},
        };
        vellix::DocumentParagraphs paragraphs(session.CurrentDocument());
        ASSERT_EQ(paragraphs.Count(), expected.size());
        // Read out of order too: what one paragraph's style gave holds for the next of it.
        for (const std::size_t index : {0, 1, 2, 3, 4, 5, 2, 0}) {
            const vellix::composer::Paragraph& paragraph = paragraphs.At(index);
            const Expected& want = expected[index];
            EXPECT_EQ(paragraph.text, want.text) << index;
            EXPECT_EQ(paragraph.keepWithNext, want.keepWithNext) << index;
            EXPECT_EQ(paragraph.keepTogether, want.keepTogether) << index;
            EXPECT_EQ(paragraph.keepFirst, want.keepFirst) << index;
            EXPECT_EQ(paragraph.start, want.start) << index;
            EXPECT_EQ(paragraph.keepWithNextStyle, want.keepWithNextStyle) << index;
            EXPECT_EQ(paragraph.keepLinesStyle, want.keepLinesStyle) << index;
        }
    }
    EXPECT_EQ(vx::LiveAllocations(), memoryBefore) << "memory leaked";
    EXPECT_EQ(vx::AutoAttachedObservers(), 0u) << "an observer stayed attached";
    EXPECT_EQ(vx::OpenResourceAccesses(), 0u) << "a resource access was left open";
}

}  // namespace
