// A story file is read by a fast reader when it is plainly sound and by the full reader
// otherwise: the two must agree on every story, and nothing the full reader refuses may get
// through the fast one.
#include <gtest/gtest.h>

#include <string>

#include "stories/SoundStoryReader.h"
#include "stories/StoryFile.h"

namespace vellix {
namespace {

// Every kind of member once: the story's own, a geometry, a style with an unset setting and
// one based on it, and paragraphs with each setting and an escaped text, and one that
// follows a style.
constexpr const char* kWholeStory = R"({
  "name": "Whole", "locked": true,
  "geometry": {"frames": [2, 1], "linesPerColumn": 12, "charactersPerLine": 30},
  "styles": [{"name": "Body", "keepFirst": 3, "start": null}, {"name": "Lead", "basedOn": "Body"}],
  "paragraphs": [
    {"text": "Caf\u00e9 \"quoted\"\n", "keepWithNext": 2, "keepTogether": true, "keepAllLines": false,
     "keepFirst": 4, "keepLast": 50, "start": "next-even-page"},
    {"text": "Plain", "style": "Lead", "keepLast": 4}
  ]
})";

std::optional<StoryData> ReadSound(const std::string& text) {
    std::string padded = text + std::string(kStoryTextPadding, '\0');
    return ReadSoundStory(std::string_view(padded.data(), text.size()));
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    text.replace(text.find(what), what.size(), with);
    return text;
}

TEST(StoryReadersTest, TheFastReaderTakesASoundStoryAsTheFullReaderReadsIt) {
    const std::optional<StoryData> fast = ReadSound(kWholeStory);
    ASSERT_TRUE(fast) << "a sound story is the fast reader's";
    EXPECT_EQ(FormatStory(*fast), FormatStory(ParseStoryInFull(kWholeStory, "story.json")));
    // Written as 2.0, the number is left to the full reader, which reads it as 2.
    const std::string forFullReader = Replaced(kWholeStory, "\"keepWithNext\": 2", "\"keepWithNext\": 2.0");
    ASSERT_FALSE(ReadSound(forFullReader));

    EXPECT_EQ(FormatStory(*fast), FormatStory(ParseStory(forFullReader, "story.json")));
    EXPECT_EQ(fast->paragraphs[0].text, "Caf\xC3\xA9 \"quoted\"\n");
    ASSERT_TRUE(fast->geometry);
    EXPECT_EQ(fast->geometry->frameColumns, (std::vector<int>{2, 1}));
    EXPECT_TRUE(fast->locked);
    EXPECT_EQ(fast->styles[1].basedOn, "Body");
    EXPECT_EQ(fast->paragraphs[1].style, "Lead");
    const KeepValues own = {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 4, std::nullopt};
    EXPECT_EQ(fast->paragraphs[1].keep, own) << "a paragraph of a style carries only what it sets";
}

TEST(StoryReadersTest, WhatTheFullReaderRefusesTheFastReaderLeavesToIt) {
    std::string seventeenFrames = "[1";
    for (int frame = 1; frame < 17; ++frame) seventeenFrames += ", 1";
    seventeenFrames += "]";
    const struct {
        const char* what;
        std::string from;
        std::string to;
        const char* message;
    } cases[] = {
        {"a control character in a text", "Plain", "Pla\tin", "story.json:8:18: invalid string: control character"},
        {"a lone surrogate", "Caf\\u00e9", "Caf\\ud800", "story.json:6:"},
        {"content after the story", "\n}", "\n} {}", "story.json:10:3: unexpected"},
        {"a repeated key of the story", "\"locked\": true", "\"locked\": true, \"locked\": false", "appears twice"},
        {"a repeated setting", "\"keepLast\": 50", "\"keepLast\": 50, \"keepLast\": 3", "appears twice"},
        {"an unset paragraph setting", "\"keepLast\": 50", "\"keepLast\": null", "cannot leave \"keepLast\" unset"},
        {"a number beyond any integer", "\"keepLast\": 50", "\"keepLast\": 123456789012345678901234567890",
         "\"keepLast\""},
        {"a negative number", "\"keepFirst\": 4", "\"keepFirst\": -4", "found -4"},
        {"seventeen frames", "[2, 1]", seventeenFrames, "at most 16 frames"},
        {"an empty list of frames", "[2, 1]", "[]", "a geometry needs its \"frames\""},
        {"a page too large to lay out", "\"linesPerColumn\": 12, \"charactersPerLine\": 30",
         "\"linesPerColumn\": 1000, \"charactersPerLine\": 1000", "can be laid out"},
        {"a style without a name", "\"name\": \"Body\", ", "", "a style needs its \"name\""},
        {"a start by number", "\"start\": \"next-even-page\"", "\"start\": 5", "\"start\""},
        {"a text as a number", "\"text\": \"Plain\"", "\"text\": 5", "expected a text"},
        {"an unknown style", "\"style\": \"Lead\"", "\"style\": \"Lede\"",
         "story.json:8:32: paragraph 2: there is no style named \"Lede\""},
        {"an unknown base", "\"basedOn\": \"Body\"", "\"basedOn\": \"body\"",
         "story.json:4:91: style 2: there is no style named \"body\""},
        {"a style based on itself", "\"basedOn\": \"Body\"", "\"basedOn\": \"Lead\"",
         "style 2: the style \"Lead\" is based"},
        {"two styles of one name", "\"basedOn\": \"Body\"}", "\"basedOn\": \"Body\"}, {\"name\": \"Body\"}",
         "story.json:4:109: style 3: the name \"Body\" is style 1's already"},
        {"a loop of two styles", "\"name\": \"Body\", ", "\"name\": \"Body\", \"basedOn\": \"Lead\", ",
         "story.json:4:42: style 1: the style \"Body\" is based, through \"basedOn\", on itself"},
        {"a style by number", "\"style\": \"Lead\"", "\"style\": 2", "expected a text for the paragraph's \"style\""},
        {"a style named twice", "\"style\": \"Lead\"", "\"style\": \"Lead\", \"style\": \"Body\"", "appears twice"},
        {"an unset setting of a paragraph of a style", "\"keepLast\": 4", "\"keepLast\": null",
         "cannot leave \"keepLast\" unset"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string text = Replaced(kWholeStory, test.from, test.to);
        EXPECT_FALSE(ReadSound(text));
        try {
            ParseStory(text, "story.json");
            ADD_FAILURE() << "accepted";
        } catch (const StoryError& error) {
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace vellix
