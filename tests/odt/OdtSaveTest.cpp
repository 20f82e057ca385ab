// OpenDocument text written back: each setting read back as written, on paragraphs and
// styles; only what changed rewritten, every other entry copied as it was, mimetype first
// and stored; and a story through a new document and back unchanged.
#include <gtest/gtest.h>
#include <zip.h>

#include "OdtFixture.h"
#include "odt/FlatStory.h"
#include "odt/OpenDocumentText.h"
#include "stories/StoryFile.h"
#include "support/CaseName.h"

namespace {

using vellix::KeepSetting;
using vellix::KeepValues;
using vellix::OpenDocumentText;
using vellix::StoryData;
using vellix::odt::FlatStory;

constexpr std::size_t At(KeepSetting setting) { return static_cast<std::size_t>(setting); }

FlatStory Flat(const OpenDocumentText& document) { return vellix::odt::Flatten(document.Story().contents); }

// The package with the document's paragraphs and styles holding the settings of `story`.
std::string Saved(OpenDocumentText& document, const FlatStory& story) {
    const StoryData data = vellix::odt::Unflatten(document.Story(), story);
    return document.Saved(data, data.contents);
}

// A document of a default style that keeps 2 lines at either end (as the office suites'
// have it), a style chain Standard <- Heading, a style Odd that starts odd pages, and five
// paragraphs: of Heading, two sharing the automatic style P1, one of the automatic style P2
// that keeps 60 lines, and one of Odd.
std::string Document(std::vector<vellix::odt::PackageEntry> more = {}) {
    const std::string styles =
        "<style:default-style style:family=\"paragraph\"><style:paragraph-properties fo:orphans=\"2\" "
        "fo:widows=\"2\"/></style:default-style>\n"
        "<style:style style:name=\"Standard\" style:family=\"paragraph\"/>\n"
        "<style:style style:name=\"Heading\" style:family=\"paragraph\" style:parent-style-name=\"Standard\">"
        "<style:paragraph-properties fo:keep-with-next=\"always\" fo:margin-top=\"1in\"/></style:style>\n"
        "<style:style style:name=\"Odd\" style:family=\"paragraph\" style:parent-style-name=\"Standard\" "
        "style:master-page-name=\"Right_20_Page\"/>\n";
    const std::string automatic =
        odttest::AutomaticStyle("P1", "Standard", "fo:break-before=\"column\" fo:text-align=\"center\"") +
        odttest::AutomaticStyle("P2", "Standard", "fo:orphans=\"60\" fo:widows=\"3\"");
    const std::string body =
        "<text:h text:style-name=\"Heading\">Head</text:h>\n<text:p text:style-name=\"P1\">one</text:p>\n"
        "<text:p text:style-name=\"P1\">two</text:p>\n<text:p text:style-name=\"P2\">long</text:p>\n"
        "<text:p text:style-name=\"Odd\">odd</text:p>\n";
    return odttest::Package(odttest::StylesXml(styles), odttest::ContentXml(automatic, body), std::move(more));
}

struct Entry {
    std::string name;
    std::uint16_t method;
    std::string compressed;
};

// Every entry with its raw, compressed bytes, in the package's order.
std::vector<Entry> Entries(const std::string& bytes) {
    zip_error_t error;
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    std::vector<Entry> entries;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat);
        std::string data(stat.comp_size, '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), ZIP_FL_COMPRESSED);
        zip_fread(file, data.data(), data.size());
        zip_fclose(file);
        entries.push_back(Entry{stat.name, stat.comp_method, data});
    }
    zip_discard(archive);
    return entries;
}

std::string Part(const std::string& bytes, const std::string& entry) {
    vellix::odt::Package package(bytes, "part.odt");
    return package.Read(entry);
}

TEST(OdtSave, AnUneditedStoryRewritesNoPart) {
    const std::string original = Document();
    OpenDocumentText document(original, "same.odt");
    const std::string saved = document.Saved(document.Story(), document.Story().contents);
    EXPECT_EQ(Part(saved, "content.xml"), Part(original, "content.xml"));
    EXPECT_EQ(Part(saved, "styles.xml"), Part(original, "styles.xml"));
}

TEST(OdtSave, MimetypeComesFirstStoredAndOtherEntriesKeepTheirCompressedBytes) {
    const std::string picture(3000, 'p');
    const std::string original = Document({{"Pictures/picture.png", picture}, {"meta.xml", "<meta/>"}});
    OpenDocumentText document(original, "entries.odt");
    FlatStory story = Flat(document);
    story.paragraphs[0].keep[At(KeepSetting::kKeepWithNext)] = 0;
    const std::string saved = Saved(document, story);
    // The local header of the first entry: stored (method 0), the name "mimetype", no extra
    // field, then the mime type itself.
    ASSERT_GT(saved.size(), 38u + vellix::odt::kTextMimeType.size());
    EXPECT_EQ(saved.substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(saved[8] | saved[9], 0);
    EXPECT_EQ(saved.substr(30, 8), "mimetype");
    EXPECT_EQ(saved[28] | saved[29], 0);
    EXPECT_EQ(saved.substr(38, vellix::odt::kTextMimeType.size()), vellix::odt::kTextMimeType);

    const std::vector<Entry> before = Entries(original);
    const std::vector<Entry> after = Entries(saved);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t index = 0; index < before.size(); ++index) {
        EXPECT_EQ(before[index].name, after[index].name);
        if (before[index].name == "content.xml") continue;
        EXPECT_EQ(before[index].method, after[index].method) << before[index].name;
        EXPECT_EQ(before[index].compressed, after[index].compressed) << before[index].name;
    }
}

// One setting of one paragraph or style changed, saved and read back.
struct EditCase {
    const char* name;
    bool ofStyle;      // else of a paragraph
    std::size_t item;  // the style's or the paragraph's index
    KeepSetting setting;
    std::optional<std::int32_t> value;
};

class EditReadBack : public testing::TestWithParam<EditCase> {};

TEST_P(EditReadBack, ReadsBackAsWrittenAndChangesNothingElse) {
    const EditCase& row = GetParam();
    OpenDocumentText document(Document(), "edit.odt");
    FlatStory story = Flat(document);
    KeepValues& keep = row.ofStyle ? story.styles[row.item].keep : story.paragraphs[row.item].keep;
    keep[At(row.setting)] = row.value;
    const std::string saved = Saved(document, story);
    const OpenDocumentText reopened(saved, "edit.odt");
    const FlatStory expected = story;
    const FlatStory read = Flat(reopened);
    // A group of settings is set together: reading back may set the others of the group as
    // they take effect, never change what takes effect.
    ASSERT_EQ(read.paragraphs.size(), expected.paragraphs.size());
    const KeepValues& readKeep = row.ofStyle ? read.styles[row.item].keep : read.paragraphs[row.item].keep;
    EXPECT_EQ(readKeep[At(row.setting)], row.value);
    EXPECT_EQ(vellix::FormatStory(reopened.Story()),
              vellix::FormatStory(vellix::odt::Unflatten(reopened.Story(), expected)));
    // Paragraph 3 shared P1 with paragraph 2 and keeps it; what P1 holds besides stays.
    EXPECT_EQ(read.paragraphs[2].keep, Flat(document).paragraphs[2].keep);
    EXPECT_NE(Part(saved, "content.xml").find("fo:text-align=\"center\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditReadBack,
    testing::Values(EditCase{"paragraphWithNextOne", false, 1, KeepSetting::kKeepWithNext, 1},
                    EditCase{"paragraphWithNextFive", false, 1, KeepSetting::kKeepWithNext, 5},
                    EditCase{"paragraphTogether", false, 1, KeepSetting::kKeepTogether, 0},
                    EditCase{"paragraphAllLines", false, 1, KeepSetting::kKeepAllLines, 1},
                    EditCase{"paragraphFirst", false, 1, KeepSetting::kKeepFirst, 7},
                    EditCase{"paragraphLast", false, 1, KeepSetting::kKeepLast, 1},
                    EditCase{"paragraphAnywhere", false, 1, KeepSetting::kStart, 0},
                    EditCase{"paragraphNextPage", false, 1, KeepSetting::kStart, 2},
                    EditCase{"paragraphNextFrame", false, 1, KeepSetting::kStart, 3},
                    EditCase{"paragraphOddPage", false, 1, KeepSetting::kStart, 4},
                    EditCase{"paragraphEvenPage", false, 1, KeepSetting::kStart, 5},
                    EditCase{"paragraphResetStart", false, 1, KeepSetting::kStart, std::nullopt},
                    EditCase{"styleWithNextOff", true, 2, KeepSetting::kKeepWithNext, 0},
                    EditCase{"styleUnsetWithNext", true, 2, KeepSetting::kKeepWithNext, std::nullopt},
                    EditCase{"styleTogetherOnly", true, 2, KeepSetting::kKeepTogether, 1},
                    EditCase{"styleEvenPage", true, 2, KeepSetting::kStart, 5},
                    EditCase{"styleNextColumn", true, 2, KeepSetting::kStart, 1},
                    EditCase{"nextColumnUnderAnOddPageStyle", false, 4, KeepSetting::kStart, 1},
                    EditCase{"styleUnderNoneUnsetsItsStart", true, 3, KeepSetting::kStart, std::nullopt}),
    vxtest::CaseName());

TEST(OdtSave, AStartAnywhereUnderAStyleThatStartsOddPagesCancelsItsMasterPage) {
    OpenDocumentText document(Document(), "cancel.odt");
    FlatStory story = Flat(document);
    story.paragraphs[4].keep[At(KeepSetting::kStart)] = 0;
    const std::string content = Part(Saved(document, story), "content.xml");
    // The office suite reads the standard attributes alone.
    EXPECT_NE(content.find("style:master-page-name=\"\""), std::string::npos) << content;
    EXPECT_EQ(content.find("vellix:start"), std::string::npos) << content;
}

TEST(OdtSave, WhatVellixCannotShowStaysUnlessItsSettingIsEdited) {
    OpenDocumentText document(Document(), "kept.odt");
    FlatStory story = Flat(document);
    ASSERT_EQ(story.paragraphs[3].keep[At(KeepSetting::kKeepFirst)], 50);
    story.paragraphs[3].keep[At(KeepSetting::kKeepWithNext)] = 2;
    const std::string withNext = Saved(document, story);
    EXPECT_NE(Part(withNext, "content.xml").find("fo:orphans=\"60\""), std::string::npos);
    story.paragraphs[3].keep[At(KeepSetting::kKeepFirst)] = 9;
    const OpenDocumentText edited(Saved(document, story), "kept.odt");
    EXPECT_EQ(Flat(edited).paragraphs[3].keep[At(KeepSetting::kKeepFirst)], 9);
    EXPECT_TRUE(edited.Notes().empty()) << edited.Notes()[0];
}

TEST(OdtSave, AStoryWhoseParagraphsOrStylesDifferIsRefused) {
    OpenDocumentText document(Document(), "shape.odt");
    FlatStory story = Flat(document);
    story.paragraphs.pop_back();
    EXPECT_THROW(Saved(document, story), vellix::StoryError);
}

// Stories through a new document and back: the sample, and one whose styles set part of
// a group, whose texts hold runs of spaces, tabs and line breaks, and whose style names are
// no XML names.
StoryData Mixed() {
    vellix::StoryHead head;
    head.name = "Mixed & <odd>";
    FlatStory story;
    vellix::odt::FlatStyle base;
    base.name = "Body text 1";
    base.keep[At(KeepSetting::kKeepAllLines)] = 0;
    base.keep[At(KeepSetting::kKeepLast)] = 4;
    vellix::odt::FlatStyle child;
    child.name = "2nd: child";
    child.basedOn = base.name;
    child.keep[At(KeepSetting::kKeepTogether)] = 1;
    child.keep[At(KeepSetting::kStart)] = 4;
    story.styles = {base, child};
    vellix::odt::FlatParagraph free;
    free.text = "  two  spaces\tand\na break ";
    free.keep = vellix::ParagraphDefaults();
    free.keep[At(KeepSetting::kKeepTogether)] = 0;
    free.keep[At(KeepSetting::kKeepFirst)] = 7;
    free.keep[At(KeepSetting::kStart)] = 3;
    vellix::odt::FlatParagraph styled;
    styled.text = "of the child";
    styled.style = child.name;
    styled.keep[At(KeepSetting::kKeepWithNext)] = 4;
    story.paragraphs = {free, styled};
    return vellix::odt::Unflatten(head, story);
}

class NewDocumentRoundTrip : public testing::TestWithParam<std::pair<const char*, StoryData>> {};

TEST_P(NewDocumentRoundTrip, GivesTheSameStory) {
    const StoryData& story = GetParam().second;
    const OpenDocumentText document(vellix::NewOpenDocumentText(story, story.contents), "round.odt");
    EXPECT_EQ(vellix::FormatStory(document.Story()), vellix::FormatStory(story));
    EXPECT_TRUE(document.Notes().empty());
}

INSTANTIATE_TEST_SUITE_P(Stories, NewDocumentRoundTrip,
                         testing::Values(std::make_pair("sample", vellix::SampleStory()),
                                         std::make_pair("mixed", Mixed())),
                         [](const auto& param) { return std::string(param.param.first); });

TEST(OdtSave, AControlCharacterInATextIsRefused) {
    FlatStory story = vellix::odt::Flatten(Mixed().contents);
    story.paragraphs[0].text = "bell\x07";
    const StoryData bell = vellix::odt::Unflatten(vellix::StoryHead{}, story);
    EXPECT_THROW(vellix::NewOpenDocumentText(bell, bell.contents), vellix::StoryError);
}

}  // namespace
