// A story file is read by a fast reader when it is plainly sound and by the full reader
// otherwise: the two must agree on every story, and nothing the full reader refuses may get
// through the fast one.
#include <gtest/gtest.h>

#include <string>

#include "stories/SoundStoryReader.h"
#include "stories/StoryFile.h"
#include "stories/StorySchema.h"
#include "text/StyleChains.h"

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

// The fast reader is given a buffer that goes on for kStoryTextPadding zero bytes past the text,
// while the span covers only the text itself. The padded copy lives until the call returns. An
// empty result means that the fast reader left the story to the full one.
std::optional<StoryData> ReadSound(const std::string& text) {
    std::string padded = text + std::string(kStoryTextPadding, '\0');
    return ReadSoundStory(std::span(padded.data(), text.size()));
}

// Changes the first occurrence only, so `what` has to be long enough to pick the right place. It
// must also occur: otherwise find gives npos and replace throws std::out_of_range, so a case that
// no longer fits the story fails instead of testing the unchanged text.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    text.replace(text.find(what), what.size(), with);
    return text;
}

TEST(StoryReadersTest, TheFastReaderTakesASoundStoryAsTheFullReaderReadsIt) {
    // The result is dereferenced below, so a story the fast reader declines has to end the test
    // here.
    const std::optional<StoryData> fast = ReadSound(kWholeStory);
    ASSERT_TRUE(fast) << "a sound story is the fast reader's";
    // Stories are compared by their written form, which takes in names, styles, geometry and
    // settings at once. ParseStoryInFull is called by name so that the full reader gives the
    // second opinion.
    EXPECT_EQ(FormatStory(*fast), FormatStory(ParseStoryInFull(kWholeStory, "story.json")));
    // Written as 2.0, the number is left to the full reader, which reads it as 2.
    const std::string forFullReader = Replaced(kWholeStory, "\"keepWithNext\": 2", "\"keepWithNext\": 2.0");
    // Without this check the next comparison could pass with the fast reader having read both
    // texts, and would say nothing about handing a story over.
    ASSERT_FALSE(ReadSound(forFullReader));

    // ParseStory must still read the story that the fast reader has just declined, and 2.0 must be
    // kept as 2, or the two written forms would differ.
    EXPECT_EQ(FormatStory(*fast), FormatStory(ParseStory(forFullReader, "story.json")));
    const StoryContents& contents = fast->contents;
    EXPECT_EQ(contents.Text(0), "Caf\xC3\xA9 \"quoted\"\n");
    ASSERT_TRUE(fast->geometry);
    EXPECT_EQ(fast->geometry->frameColumns, (std::vector<int>{2, 1}));
    EXPECT_TRUE(fast->locked);
    // GetStyle counts styles from one and StyleName from zero, hence the minus one. "Lead" stands
    // at index 1 and its base "Body" at index 0, so GetStyle gives 1 here; for the second
    // paragraph, which follows "Lead", it gives 2.
    EXPECT_EQ(contents.StyleName(contents.StyleColumns().GetStyle(1) - 1), "Body");
    EXPECT_EQ(contents.StyleName(contents.ParagraphColumns().GetStyle(1) - 1), "Lead");
    // The values stand in the order of KeepSetting, where the fifth is keepLast. The keepFirst of
    // 3 that the paragraph gets from "Body" through "Lead" must not appear among its own values.
    const KeepValues own = {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 4, std::nullopt};
    EXPECT_EQ(OwnValues(contents.ParagraphColumns(), 1), own) << "a paragraph of a style carries only what it sets";
}

// Each case spoils the sound story in one place. The fast reader has to return nothing for it, and
// ParseStory has to refuse it with the full reader's message.
TEST(StoryReadersTest, WhatTheFullReaderRefusesTheFastReaderLeavesToIt) {
    std::string seventeenFrames = "[1";
    // The list starts with one entry and the loop adds sixteen, which makes seventeen, one more
    // than a page may have.
    for (int frame = 1; frame < 17; ++frame) seventeenFrames += ", 1";
    seventeenFrames += "]";
    const struct {
        const char* what;
        std::string from;
        std::string to;
        const char* message;
    } cases[] = {
        {"a control character in a text", "Plain", "Pla\tin", "story.json:8:18: invalid string: control character"},
        {"a control character within a long text", "Plain", std::string(40, 'P') + "\x1Clain",
         "invalid string: control character"},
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
        // A story returned here would mean that the fast reader had let through what the full
        // reader refuses.
        EXPECT_FALSE(ReadSound(text));
        try {
            ParseStory(text, "story.json");
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const StoryError& error) {
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
    }
}

// Styles S1 to S`count`, each based on the one before, listed first to last or last to first,
// and a paragraph of the last.
std::string StoryOfAChain(std::size_t count, bool backwards) {
    std::string styles;
    for (std::size_t at = 0; at < count; ++at) {
        // With a count of 3 the styles are listed 1, 2, 3, or backwards 3, 2, 1. Backwards, each
        // base is named before the style it names has been listed.
        const std::size_t style = backwards ? count - at : at + 1;
        // S1 ends the chain: it has a setting of its own in place of a base. The others set
        // nothing, so a count of 2 gives S1 with keepWithNext 4 and S2 based on S1.
        styles += std::string(at == 0 ? "" : ", ") + "{\"name\": \"S" + std::to_string(style) + "\"" +
                  (style == 1 ? ", \"keepWithNext\": 4" : ", \"basedOn\": \"S" + std::to_string(style - 1) + "\"") +
                  "}";
    }
    return "{\"styles\": [" + styles + "], \"paragraphs\": [{\"text\": \"a\", \"style\": \"S" + std::to_string(count) +
           "\"}]}";
}

TEST(StoryReadersTest, AChainOfBasesIsReadUpToItsLimitAndRefusedPastIt) {
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "listed last to first" : "listed first to last");
        const std::string longest = StoryOfAChain(kMaxStyleChain, backwards);
        // Asserted because the same call is dereferenced below. The longest chain allowed must
        // still be the fast reader's, in either order of listing.
        ASSERT_TRUE(ReadSound(longest));
        const StoryData story = ParseStoryInFull(longest, "story.json");
        EXPECT_EQ(FormatStory(*ReadSound(longest)), FormatStory(story));

        // One style more puts only the last of the chain past the limit; every other style still
        // has a chain of allowed length.
        const std::string tooLong = StoryOfAChain(kMaxStyleChain + 1, backwards);
        EXPECT_FALSE(ReadSound(tooLong));
        try {
            ParseStory(tooLong, "story.json");
            ADD_FAILURE() << "accepted";
        } catch (const StoryError& error) {
            // The message gives the style's position in the list, not the number in its name. The
            // style with too long a chain is listed first when the order is backwards and last
            // otherwise, while its name is the same both times.
            const std::string at = backwards ? "style 1: " : "style " + std::to_string(kMaxStyleChain + 1) + ": ";
            EXPECT_NE(std::string(error.what())
                          .find(at + "the style \"S" + std::to_string(kMaxStyleChain + 1) +
                                "\" is based, through \"basedOn\", on a chain of more than " +
                                std::to_string(kMaxStyleChain) + " styles"),
                      std::string::npos)
                << error.what();
        }
    }
}

// A story with `key` and its value in an object of `context`, and what else that object
// needs unless `key` is that.
std::string StoryWith(StoryContext context, std::string_view key, const std::string& value) {
    const std::string member = "\"" + std::string(key) + "\": " + value;
    // Writes the needed member beside the tested one, or leaves it out when it is the tested one,
    // since a key given twice would be refused for that instead. For a paragraph, "keepLast" with
    // 3 gives {"text": "a", "keepLast": 3}, but "text" with 5 gives just {"text": 5}.
    auto with = [&](const char* needed, const char* filler) {
        return key == needed ? member : std::string(filler) + ", " + member;
    };
    switch (context) {
        case StoryContext::kStory:
            return "{" + with("paragraphs", "\"paragraphs\": []") + "}";
        case StoryContext::kGeometry:
            // One frame of one column keeps the page small, as its size is columns times lines
            // times characters. At 1000 lines, the limit of 262144 still leaves room for 262
            // characters a line.
            return "{\"geometry\": {" + with("frames", "\"frames\": [1]") + "}, \"paragraphs\": []}";
        case StoryContext::kParagraph:
            return "{\"paragraphs\": [{" + with("text", "\"text\": \"a\"") + "}]}";
        case StoryContext::kStyle:
            return "{\"styles\": [{" + with("name", "\"name\": \"S\"") + "}], \"paragraphs\": []}";
    }
    return {};
}

// Both readers take the same story, read alike, or neither does; the full reader's refusal
// names the value's key, or what it should have been.
void ExpectBothReaders(const std::string& text, bool accepted, const std::string& named) {
    SCOPED_TRACE(text);
    // Each reader is called directly here. Through ParseStory, the fast reader could answer for
    // the full one and the two would never be compared.
    const std::optional<StoryData> fast = ReadSound(text);
    EXPECT_EQ(fast.has_value(), accepted);
    try {
        const StoryData full = ParseStoryInFull(text, "story.json");
        EXPECT_TRUE(accepted) << "the full reader took it";
        // The fast reader may have declined a story that the full one took. That has been reported
        // above, and there is then nothing to compare.
        if (fast) {
            EXPECT_EQ(FormatStory(*fast), FormatStory(full));
        }
    } catch (const StoryError& error) {
        // A refusal is right only where the caller expected one, and its text must then contain
        // `named`, so that a story refused for some unrelated reason does not pass.
        EXPECT_FALSE(accepted) << error.what();
        EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
    }
}

// Every key of the story schema, at the edges of its range and just beyond them, and with
// a value of its kind and one of another kind: what one reader takes from the table, the
// other takes alike.
TEST(StoryReadersTest, BothReadersHoldEveryKeyToItsKindAndRange) {
    const StoryContext contexts[] = {StoryContext::kStory, StoryContext::kGeometry, StoryContext::kParagraph,
                                     StoryContext::kStyle};
    int checked = 0;
    for (const StoryContext context : contexts) {
        for (const StoryKey& key : StoryKeys(context).Keys()) {
            const std::string quoted = "\"" + std::string(key.key) + "\"";
            // Without `named`, the refusal has to mention the key in quotes. For an accepted value
            // the name is not looked at.
            auto expect = [&](const std::string& value, bool accepted, const std::string& named = {}) {
                ExpectBothReaders(StoryWith(context, key.key, value), accepted, named.empty() ? quoted : named);
                ++checked;
            };
            switch (key.kind) {
                case StoryValueKind::kWholeNumber:
                case StoryValueKind::kLines:
                    // Both edges are taken and the numbers next to them refused: for "keepFirst",
                    // 1 and 50 pass while 0 and 51 do not. A number in quotes is a text and is
                    // refused too.
                    expect(std::to_string(key.minimum), true);
                    expect(std::to_string(key.maximum), true);
                    expect(std::to_string(key.minimum - 1), false);
                    expect(std::to_string(key.maximum + 1), false);
                    expect("\"2\"", false);
                    break;
                case StoryValueKind::kBoolean:
                    expect("true", true);
                    expect("1", false);
                    break;
                case StoryValueKind::kStartPosition:
                    expect("\"next-odd-page\"", true);
                    expect("\"next-chapter\"", false);
                    break;
                case StoryValueKind::kText:
                    // A paragraph's style and a style's base must name a style of the story.
                    if (key.slot != StorySlot::kParagraphStyle && key.slot != StorySlot::kStyleBase) {
                        // The stories built here hold no style called "Café", so for the keys that
                        // name a style this value would be refused for the missing style and not
                        // for its kind.
                        expect("\"Caf\\u00e9\"", true);
                    }
                    expect("5", false);
                    break;
                case StoryValueKind::kNumberList:
                    expect("[" + std::to_string(key.minimum) + ", " + std::to_string(key.maximum) + "]", true);
                    // A number out of range inside the list is refused in words about a frame's
                    // columns, without the key, so the expected text is given here.
                    expect("[" + std::to_string(key.maximum + 1) + "]", false, "the columns of a frame");
                    // An empty list counts as a geometry without frames, and that refusal does
                    // name the key. A bare number, next, is not taken for a list of one.
                    expect("[]", false);
                    expect(std::to_string(key.minimum), false);
                    break;
                case StoryValueKind::kObject:
                case StoryValueKind::kObjectList:
                    // Only the wrong kind is tried here; what such objects may hold is checked
                    // when the outer loop comes to their own context.
                    expect("true", false);
                    break;
            }
            // Only a style may leave a setting unset.
            if (key.slot == StorySlot::kSetting) expect("null", context == StoryContext::kStyle);
        }
    }
    // The loops draw their cases from the schema, so a table that came back empty or cut short
    // would otherwise pass without checking much.
    EXPECT_GT(checked, 60);
}

// The keys a place allows, as its refusal of an unknown key lists them.
TEST(StoryReadersTest, AnUnknownKeyIsRefusedWithTheKeysItsPlaceAllows) {
    // Paragraphs and styles end their lists with the same settings in the same order.
    const std::string settings =
        "\"keepWithNext\", \"keepTogether\", \"keepAllLines\", \"keepFirst\", \"keepLast\", \"start\"";
    const struct {
        StoryContext context;
        std::string allowed;
    } cases[] = {
        {StoryContext::kStory, "\"name\", \"locked\", \"styles\", \"paragraphs\", \"geometry\""},
        {StoryContext::kGeometry, "\"frames\", \"linesPerColumn\", \"charactersPerLine\""},
        {StoryContext::kParagraph, "\"text\", \"style\", " + settings},
        {StoryContext::kStyle, "\"name\", \"basedOn\", " + settings},
    };
    for (const auto& test : cases) {
        // The member that the object needs is written as well, so the unknown key is the only
        // thing wrong with the story.
        const std::string text = StoryWith(test.context, "keepWithNxt", "1");
        SCOPED_TRACE(text);
        EXPECT_FALSE(ReadSound(text));
        try {
            ParseStory(text, "story.json");
            ADD_FAILURE() << "accepted";
        } catch (const StoryError& error) {
            EXPECT_NE(std::string(error.what()).find("unknown key \"keepWithNxt\""), std::string::npos) << error.what();
            // The allowed keys are matched as one run of text right after "expected one of", so
            // their order counts as well as their names.
            EXPECT_NE(std::string(error.what()).find("; expected one of " + test.allowed), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace vellix
