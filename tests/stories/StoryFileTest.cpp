// Story files: what a person writes by hand is read whole or refused with the place and
// the reason, and a save never leaves a half-written file behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "stories/KeepValuesJson.h"
#include "stories/StoryFile.h"
#include "stories/StorySchema.h"

namespace vellix {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

std::int32_t Setting(const KeepValues& values, KeepSetting setting) {
    return values[static_cast<std::size_t>(setting)].value_or(-1);
}

TEST(StoryFileTest, AHandWrittenStoryIsReadWithDefaultsForWhatItLeavesOut) {
    const StoryData story = ParseStory(R"({
  "name": "Short",
  "styles": [{"name": "Heading", "keepWithNext": 2, "start": null}],
  "paragraphs": [
    {"text": "Title", "keepWithNext": 3, "start": "next-odd-page"},
    {"text": "Body", "keepTogether": true, "keepAllLines": false, "keepFirst": 4, "keepLast": 50}
  ]
})",
                                       "short.json");
    EXPECT_EQ(story.name, "Short");
    ASSERT_EQ(story.contents.CountParagraphs(), 2u);
    const KeepValues title = OwnValues(story.contents.ParagraphColumns(), 0);
    const KeepValues body = OwnValues(story.contents.ParagraphColumns(), 1);
    EXPECT_EQ(Setting(title, KeepSetting::kKeepWithNext), 3);
    EXPECT_EQ(Setting(title, KeepSetting::kStart), 4);
    EXPECT_EQ(Setting(title, KeepSetting::kKeepAllLines), 1);
    EXPECT_EQ(Setting(body, KeepSetting::kKeepTogether), 1);
    EXPECT_EQ(Setting(body, KeepSetting::kKeepLast), 50);
    ASSERT_EQ(story.contents.CountStyles(), 1u);
    const KeepValues heading = OwnValues(story.contents.StyleColumns(), 0);
    EXPECT_EQ(Setting(heading, KeepSetting::kKeepWithNext), 2);
    EXPECT_FALSE(heading[static_cast<std::size_t>(KeepSetting::kStart)]);
    EXPECT_FALSE(heading[static_cast<std::size_t>(KeepSetting::kKeepTogether)]);
    EXPECT_FALSE(story.geometry);
}

TEST(StoryFileTest, AGeometryNamesTheFramesOfAPageAndSurvivesASave) {
    const StoryData story = ParseStory(
        R"({"geometry": {"frames": [3, 1], "linesPerColumn": 10, "charactersPerLine": 40}, "paragraphs": []})",
        "pages.json");
    ASSERT_TRUE(story.geometry);
    EXPECT_EQ(story.geometry->frameColumns, (std::vector<int>{3, 1}));
    EXPECT_EQ(story.geometry->linesPerColumn, 10);
    EXPECT_EQ(story.geometry->charactersPerLine, 40);
    const StoryData back = ParseStory(FormatStory(story), "again.json");
    ASSERT_TRUE(back.geometry);
    EXPECT_EQ(back.geometry->frameColumns, story.geometry->frameColumns);
}

using Members = std::vector<std::pair<std::string, std::string>>;

// An object of `fillers` with `key` and its value among them (in place of a filler of that
// key), or without `key` where it is empty.
std::string ObjectOf(const Members& fillers, std::string_view key, const std::string& value) {
    std::string object;
    for (const auto& [name, filler] : fillers) {
        if (name != key) object += (object.empty() ? "\"" : ", \"") + name + "\": " + filler;
    }
    if (!key.empty()) object += (object.empty() ? "\"" : ", \"") + std::string(key) + "\": " + value;
    return "{" + object + "}";
}

// A story whose object of `context` holds `key`: the story itself, its geometry, its one
// paragraph or its second style. The paragraph follows the style "Lead" and the second style
// is based on it, so that each carries only what it sets itself.
std::string StoryHolding(StoryContext context, std::string_view key, const std::string& value) {
    switch (context) {
        case StoryContext::kStory:
            return ObjectOf({{"paragraphs", "[]"}}, key, value);
        case StoryContext::kGeometry:
            return "{\"paragraphs\": [], \"geometry\": " + ObjectOf({{"frames", "[1]"}}, key, value) + "}";
        case StoryContext::kParagraph:
            return "{\"styles\": [{\"name\": \"Lead\"}], \"paragraphs\": [" +
                   ObjectOf({{"text", "\"a\""}, {"style", "\"Lead\""}}, key, value) + "]}";
        case StoryContext::kStyle:
            return "{\"styles\": [{\"name\": \"Lead\"}, " +
                   ObjectOf({{"name", "\"Body\""}, {"basedOn", "\"Lead\""}}, key, value) + "], \"paragraphs\": []}";
    }
    return {};
}

using Json = nlohmann::ordered_json;

// Where the object of `context` that StoryHolding fills stands in a written story, found
// through the story's key that holds it.
const Json& WrittenObject(const Json& story, StoryContext context) {
    if (context == StoryContext::kStory) return story;
    for (const StoryKey& row : StoryKeys(StoryContext::kStory).Keys()) {
        if ((row.kind == StoryValueKind::kObject || row.kind == StoryValueKind::kObjectList) && row.inner == context) {
            const Json& value = story.at(std::string(row.key));
            return value.is_array() ? value.back() : value;
        }
    }
    throw std::logic_error("no key of the story holds a " + std::string(ContextNoun(context)));
}

// The values a key of the schema is written with: both edges of a range, both booleans,
// every start position, texts that need escapes.
std::vector<std::string> ValuesOf(const StoryKey& key) {
    switch (key.kind) {
        case StoryValueKind::kText:
            // A paragraph's style and a style's base name a style of the story.
            if (key.slot == StorySlot::kParagraphStyle || key.slot == StorySlot::kStyleBase) return {"\"Lead\""};
            return {R"("Caf\u00e9 \"q\" \\ \n\t\u0001")"};
        case StoryValueKind::kBoolean:
            return {"true", "false"};
        case StoryValueKind::kWholeNumber:
        case StoryValueKind::kLines:
            return {std::to_string(key.minimum), std::to_string(key.maximum)};
        case StoryValueKind::kStartPosition: {
            std::vector<std::string> names;
            for (std::int32_t value = key.minimum; value <= key.maximum; ++value) {
                names.push_back("\"" + std::string(StartPositionName(value)) + "\"");
            }
            return names;
        }
        case StoryValueKind::kNumberList:
            return {"[" + std::to_string(key.maximum) + ", " + std::to_string(key.minimum) + "]",
                    "[" + std::to_string(key.minimum) + "]"};
        case StoryValueKind::kObject:
        case StoryValueKind::kObjectList:
            // Written and read with the keys of their own context, whose values find them.
            return {};
    }
    return {};
}

// A written object's keys in the schema's order, with the lists of objects last.
void ExpectKeysInWrittenOrder(const Json& object, StoryContext context) {
    int last = -1;
    for (const auto& member : object.items()) {
        const StoryKey* row = FindStoryKey(context, member.key());
        ASSERT_TRUE(row) << member.key();
        const int order = (row->kind == StoryValueKind::kObjectList ? kMaxStoryKeys : 0) + row->place;
        EXPECT_GT(order, last) << member.key() << " out of order";
        last = order;
    }
}

const StoryContext kContexts[] = {StoryContext::kStory, StoryContext::kGeometry, StoryContext::kParagraph,
                                  StoryContext::kStyle};

// Every key the schema knows, with each of its values, is written in the object where it
// stands, with that value, in the schema's order, and both readers read the written text
// back to the same story.
TEST(StoryFileTest, EveryKeyOfTheSchemaIsWrittenWhereItStandsAndReadBack) {
    int written = 0;
    for (const StoryContext context : kContexts) {
        for (const StoryKey& key : StoryKeys(context).Keys()) {
            for (const std::string& value : ValuesOf(key)) {
                const std::string text = StoryHolding(context, key.key, value);
                SCOPED_TRACE(text);
                const std::string formatted = FormatStory(ParseStory(text, "story.json"));
                const Json story = Json::parse(formatted);
                const Json& object = WrittenObject(story, context);
                EXPECT_EQ(object.value(std::string(key.key), Json()), Json::parse(value)) << formatted;
                ExpectKeysInWrittenOrder(story, StoryContext::kStory);
                ExpectKeysInWrittenOrder(object, context);
                EXPECT_EQ(FormatStory(ParseStory(formatted, "written.json")), formatted);
                EXPECT_EQ(FormatStory(ParseStoryInFull(formatted, "written.json")), formatted);
                ++written;
            }
        }
    }
    EXPECT_GT(written, 30);
}

// What an item leaves unset: a style writes it as null, where its readers read null as
// unset; a paragraph of a style leaves it out, to its style; a paragraph of no style carries
// the default and writes it.
TEST(StoryFileTest, AnUnsetSettingIsWrittenAsNullOrLeftOutAsTheSchemaSays) {
    const KeepValues defaults = ParagraphDefaults();
    for (const StoryContext context : {StoryContext::kParagraph, StoryContext::kStyle}) {
        for (const StoryKey& key : StoryKeys(context).Keys()) {
            if (key.slot != StorySlot::kSetting) continue;
            SCOPED_TRACE(key.key);
            const Json object = WrittenObject(
                Json::parse(FormatStory(ParseStory(StoryHolding(context, {}, {}), "story.json"))), context);
            const std::string name(key.key);
            EXPECT_EQ(key.mayBeNull, context == StoryContext::kStyle);
            if (key.mayBeNull) {
                ASSERT_TRUE(object.contains(name)) << object.dump();
                EXPECT_TRUE(object.at(name).is_null()) << object.dump();
            } else {
                EXPECT_FALSE(object.contains(name)) << object.dump();
            }
        }
    }
    const Json ofNoStyle =
        WrittenObject(Json::parse(FormatStory(ParseStory(R"({"paragraphs": [{"text": "a"}]})", "story.json"))),
                      StoryContext::kParagraph);
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        SCOPED_TRACE(info.key);
        EXPECT_EQ(ofNoStyle.value(std::string(info.key), Json()).dump(),
                  KeepValueJson(info, defaults[static_cast<std::size_t>(info.setting)]));
    }
}

struct BrokenStory {
    const char* name;
    std::string_view text;  // a NUL byte may be among it
    const char* message;    // the place and the reason
};

class BrokenStoryTest : public testing::TestWithParam<BrokenStory> {};

TEST_P(BrokenStoryTest, IsRefusedWithItsPlaceAndReason) {
    try {
        ParseStory(GetParam().text, "story.json");
        FAIL() << "accepted";
    } catch (const StoryError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStoryTest,
    testing::Values(
        BrokenStory{"Syntax", "{\"paragraphs\": [\n  {\"text\": \"a\",}\n]}", "story.json:2:"},
        BrokenStory{"UnknownKey", "{\"paragraphs\": [{\"text\": \"a\", \"keepWithNxt\": 1}]}",
                    "story.json:1:31: unknown key \"keepWithNxt\" in paragraph 1"},
        BrokenStory{"KeepWithNextAboveFive", "{\"paragraphs\": [\n{\"text\": \"a\", \"keepWithNext\": 6}]}",
                    "story.json:2:31: expected \"keepWithNext\" to be a whole number of lines from 0 to 5, found 6"},
        BrokenStory{"StartLinesBelowOne", "{\"paragraphs\": [{\"text\": \"a\", \"keepFirst\": 0}]}",
                    "from 1 to 50, found 0"},
        BrokenStory{"EndLinesAboveFifty", "{\"paragraphs\": [{\"text\": \"a\", \"keepLast\": 51}]}",
                    "from 1 to 50, found 51"},
        BrokenStory{"FractionOfALine", "{\"paragraphs\": [{\"text\": \"a\", \"keepLast\": 2.5}]}", "found 2.5"},
        BrokenStory{"UnknownStart", "{\"paragraphs\": [{\"text\": \"a\", \"start\": \"next-chapter\"}]}",
                    "found \"next-chapter\""},
        BrokenStory{"BooleanAsNumber", "{\"paragraphs\": [{\"text\": \"a\", \"keepTogether\": 1}]}",
                    "expected true or false for \"keepTogether\", found 1"},
        BrokenStory{"ParagraphLeavesASettingUnset", "{\"paragraphs\": [{\"text\": \"a\", \"start\": null}]}",
                    "a paragraph cannot leave \"start\" unset"},
        BrokenStory{"TextMissing", "{\"paragraphs\": [{\"keepLast\": 3}]}", "a paragraph needs its \"text\""},
        BrokenStory{"ParagraphsMissing", "{\"name\": \"x\"}", "a story needs its \"paragraphs\""},
        BrokenStory{"DuplicateKey", "{\"paragraphs\": [{\"text\": \"a\", \"text\": \"b\"}]}", "appears twice"},
        BrokenStory{"NotAnObject", "[1, 2]", "expected a story object, found a list"},
        BrokenStory{"Truncated", "{\"paragraphs\": [{\"text\": \"a\"}", "story.json:1:"},
        BrokenStory{"GeometryWithoutFrames", "{\"geometry\": {\"linesPerColumn\": 8}, \"paragraphs\": []}",
                    "a geometry needs its \"frames\""},
        BrokenStory{"ColumnOfNoLines", "{\"geometry\": {\"frames\": [2], \"linesPerColumn\": 0}, \"paragraphs\": []}",
                    "expected \"linesPerColumn\" to be a whole number from 1 to 1000, found 0"},
        BrokenStory{"ANumberTooLargeForAnyNumber", "{\"paragraphs\": [{\"text\": \"a\", \"keepWithNext\": 1e400}]}",
                    "story.json:1:46: the number 1e400 is too large for any setting"},
        BrokenStory{"BytesAfterANul", "{\"paragraphs\": []}\0{\"x\": 1}"sv,
                    "story.json:1:19: a NUL byte, which no story text holds"},
        BrokenStory{"APageTooLargeToLayOut",
                    "{\"geometry\": {\"frames\": [16, 16], \"linesPerColumn\": 1000, \"charactersPerLine\": 1000}, "
                    "\"paragraphs\": []}",
                    "a page of this geometry holds 32000000 characters; at most 262144 can be laid out"},
        BrokenStory{"FrameOfNoColumns", "{\"geometry\": {\"frames\": [2, 0]}, \"paragraphs\": []}",
                    "story.json:1:29: expected the columns of a frame to be a whole number from 1 to 16, found 0"}),
    [](const testing::TestParamInfo<BrokenStory>& param) { return std::string(param.param.name); });

class StorySaveTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vellix-story-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(StorySaveTest, ASavedStoryReadsBackTheSame) {
    const StoryData sample = SampleStory();
    const fs::path file = folder / "sample.json";
    WriteStoryFile(file, sample);
    const StoryData back = ReadStoryFile(file);
    EXPECT_EQ(FormatStory(back), FormatStory(sample));
    ASSERT_EQ(back.contents.CountParagraphs(), sample.contents.CountParagraphs());
    EXPECT_GE(sample.contents.CountParagraphs(), 12u);
    // Nothing but the story is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A story far longer than the pieces the writer hands to the file at a time; the last
// paragraph's text is `last`.
StoryData LongStory(std::string_view last) {
    StoryData story = SampleStory();
    const std::string text(150, 'a');
    for (int paragraph = 0; paragraph < 20000; ++paragraph) story.contents.AddParagraph(text, true);
    story.contents.AddParagraph(last, true);
    return story;
}

TEST_F(StorySaveTest, ALongStoryIsWrittenInPiecesAndReadsBackWhole) {
    const StoryData story = LongStory("The end \xC3\xA9");
    const fs::path file = folder / "long.json";
    WriteStoryFile(file, story);
    const std::string written = FormatStory(story);
    ASSERT_GT(written.size(), 3u << 20) << "more than a few pieces";
    EXPECT_EQ(FormatStory(ReadStoryFile(file)), written);

    // A text that cannot be written, in the last piece, fails the save after the first
    // pieces were written: the old file stays, and the temporary file goes.
    std::ofstream(file) << "old";
    EXPECT_ANY_THROW(WriteStoryFile(file, LongStory("not UTF-8 \xC3")));
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A story past the size that this build's program can hold (half as much in a 32-bit one)
// is refused before anything of it is read, naming the limit.
TEST_F(StorySaveTest, AStoryPastThisBuildsLimitIsRefusedAtOpen) {
    const fs::path file = folder / "long.json";
    std::ofstream(file) << "{}";
    fs::resize_file(file, kMaxStoryFileSize + 1);
    const std::string limit = sizeof(void*) >= 8 ? "1073741824" : "536870912";
    try {
        ReadStoryFile(file);
        ADD_FAILURE() << "read a story of " << fs::file_size(file) << " bytes";
    } catch (const StoryError& error) {
        EXPECT_NE(std::string(error.what()).find("more than the " + limit), std::string::npos) << error.what();
    }
}

TEST_F(StorySaveTest, AFailedSaveLeavesTheOldFileWhole) {
    const fs::path file = folder / "story.json";
    std::ofstream(file) << "old";
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const bool canStillWrite = access(folder.string().c_str(), W_OK) == 0;  // as root, permissions do not stop us
    if (!canStillWrite) {
        EXPECT_THROW(WriteStoryFile(file, SampleStory()), StoryError);
    }
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_THROW(WriteStoryFile(folder / "missing-folder" / "story.json", SampleStory()), StoryError);
    std::ifstream in(file);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "old");
}

}  // namespace
}  // namespace vellix
