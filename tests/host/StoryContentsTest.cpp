// A story's contents: every paragraph's text reads back whole while the arena that holds
// them all grows and is cut to size, and a story that takes the contents over shows them
// through its paragraphs and styles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/KeepAttributes.h"
#include "text/Story.h"
#include "text/StoryContents.h"

namespace vellix {
namespace {

TEST(StoryContentsTest, EveryTextReadsBackWholeAsTheArenaGrowsAndShrinks) {
    StoryContents contents;
    std::vector<std::string> texts;
    for (int i = 0; i < 5000; ++i) {
        // Mostly short texts, now and then a long one, and empties; some made of two pieces.
        const std::size_t length = i % 97 == 0 ? 40000 : i % 13 == 0 ? 0 : static_cast<std::size_t>(i % 300);
        texts.push_back(std::string(length, static_cast<char>('a' + i % 26)));
        const std::string_view text = texts.back();
        contents.AddParagraph(text.substr(0, length / 2), i % 2 == 0);
        contents.AppendToLastText(text.substr(length / 2));
    }
    contents.ShrinkToFit();
    ASSERT_EQ(contents.CountParagraphs(), texts.size());
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(contents.Text(static_cast<KeepColumns::Row>(i)), texts[i]) << "text " << i;
        bytes += texts[i].size();
    }
    EXPECT_EQ(contents.TextBytes(), bytes);
    const StoryContents copy = contents;
    EXPECT_EQ(copy.Text(4999), texts[4999]);
}

TEST(StoryContentsTest, AStoryTakesTheContentsOverAndShowsThemThroughItsObjects) {
    StoryContents contents;
    const KeepColumns::Row heading = contents.AddStyle("Heading");
    const KeepColumns::Row body = contents.AddStyle("Body");
    contents.StyleColumns().SetStyle(body, heading + 1);
    const std::size_t withNext =
        static_cast<std::size_t>(FindKeepAttribute(kKeepWithNextNLinesAttributeBoss) - KeepAttributes().data());
    contents.StyleColumns().Set(withNext, heading, 3);
    contents.AddParagraph("Own", true);
    const KeepColumns::Row styled = contents.AddParagraph("Styled", false);
    contents.ParagraphColumns().SetStyle(styled, body + 1);

    Story story;
    story.Adopt(std::move(contents));
    ASSERT_EQ(story.CountParagraphs(), 2);
    EXPECT_EQ(story.GetParagraph(1)->GetText(), "Styled");
    EXPECT_EQ(story.GetStyle(1)->GetName(), "Body");
    EXPECT_EQ(story.GetStyleBase(1), 0);
    EXPECT_EQ(story.GetParagraph(0)->GetAttribute(kKeepWithNextNLinesAttributeBoss), 0);
    EXPECT_EQ(story.GetParagraph(1)->GetAttribute(kKeepWithNextNLinesAttributeBoss), 3) << "through Body's base";
    // Adding goes on after what was taken over.
    EXPECT_EQ(story.AddParagraph("Added").GetIndex(), 2);
    EXPECT_EQ(story.GetParagraph(1)->GetText(), "Styled");
    EXPECT_THROW(story.Adopt(StoryContents()), std::logic_error) << "a story takes contents over only when empty";
}

}  // namespace
}  // namespace vellix
