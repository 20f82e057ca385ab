// OpenDocument text read as a story: how each keep attribute reads, the notes for what
// Vellix cannot show, and the packages it refuses with the error each gets.
#include <gtest/gtest.h>

#include "OdtFixture.h"
#include "odt/FlatStory.h"
#include "odt/OpenDocumentText.h"
#include "stories/StoryFile.h"
#include "support/CaseName.h"

namespace {

using vellix::KeepSetting;
using vellix::KeepValues;
using vellix::OpenDocumentText;

// KeepValues is indexed by position, so a setting's enumerator is also its place in the array.
constexpr std::size_t At(KeepSetting setting) { return static_cast<std::size_t>(setting); }

// Reads back the story that the document made, as a plain list of styles and paragraphs that the
// tests can index.
vellix::odt::FlatStory Flat(const OpenDocumentText& document) {
    return vellix::odt::Flatten(document.Story().contents);
}

// The settings of one paragraph whose automatic style on Standard holds `properties`.
struct AttributeCase {
    const char* name;
    // These two strings go to different elements: properties into style:paragraph-properties, and
    // styleAttributes onto the style itself, where a master page is named. The second must begin
    // with a space.
    std::string properties;
    std::string styleAttributes;
    // keep with next, together, all lines, first, last, start: -1 where the paragraph
    // leaves the setting to its style
    std::array<int, 6> own;
    const char* note;  // a word of the one note expected, or none
};

// For a paragraph that sets nothing of its own. That differs from 0, which is a value the
// paragraph does set.
const std::array<int, 6> kNone = {-1, -1, -1, -1, -1, -1};

class AttributeReading : public testing::TestWithParam<AttributeCase> {};

// Puts the row's attributes in an automatic style P1, reads the package and compares all six
// settings of its single paragraph, then the notes.
TEST_P(AttributeReading, GivesTheParagraphsOwnSettings) {
    const AttributeCase& row = GetParam();
    const std::string bytes = odttest::Package(
        odttest::StylesXml(odttest::kStandard),
        odttest::ContentXml(odttest::AutomaticStyle("P1", "Standard", row.properties, row.styleAttributes),
                            "<text:p text:style-name=\"P1\">words</text:p>\n"));
    const OpenDocumentText document(bytes, "read.odt");
    const vellix::odt::FlatStory story = Flat(document);
    // Asserted, not just expected, because the next line takes the first paragraph.
    ASSERT_EQ(story.paragraphs.size(), 1u);
    const KeepValues& keep = story.paragraphs[0].keep;
    // The order of the row's numbers must be that of KeepValues, since both are read by the same
    // place.
    for (std::size_t place = 0; place < row.own.size(); ++place) {
        if (row.own[place] < 0) {
            EXPECT_FALSE(keep[place].has_value()) << "setting " << place;
        } else {
            // Compares an optional with a number, so a setting that is missing fails here as well
            // as one with another value.
            EXPECT_EQ(keep[place], row.own[place]) << "setting " << place;
        }
    }
    if (row.note) {
        ASSERT_EQ(document.Notes().size(), 1u);
        EXPECT_NE(document.Notes()[0].find(row.note), std::string::npos) << document.Notes()[0];
    } else {
        // The note is streamed only when the expectation fails, and then there is at least one, so
        // an empty list is not indexed.
        EXPECT_TRUE(document.Notes().empty()) << document.Notes()[0];
    }
}

// Orphans 3 and widows 4 read as together on, all lines off, first 3, last 4; widows alone leave
// the first at 1. Zeros or an unreadable count give together off, with 1, 2, 2 in the places after
// it, and 60 is cut to 50 with a note. For the start, 1 is a column, 2 a page, 3 the next frame, 4
// a right page and 5 a left page; an unreadable break gives 0. Where the standard attribute and
// Vellix's own disagree, the standard one wins: "auto" with 3 lines gives 0.
INSTANTIATE_TEST_SUITE_P(
    Attributes, AttributeReading,
    testing::Values(
        AttributeCase{"nothing", "", "", kNone, nullptr},
        AttributeCase{"keepWithNext", "fo:keep-with-next=\"always\"", "", {1, -1, -1, -1, -1, -1}, nullptr},
        AttributeCase{"keepWithNextLines",
                      "fo:keep-with-next=\"always\" vellix:keep-with-next=\"3\"",
                      "",
                      {3, -1, -1, -1, -1, -1},
                      nullptr},
        // Another program turned keeping off and left Vellix's number of lines.
        AttributeCase{"linesOfKeepingTurnedOff",
                      "fo:keep-with-next=\"auto\" vellix:keep-with-next=\"3\"",
                      "",
                      {0, -1, -1, -1, -1, -1},
                      nullptr},
        AttributeCase{"keepTogether", "fo:keep-together=\"always\"", "", {-1, 1, 1, 2, 2, -1}, nullptr},
        AttributeCase{"orphansAndWidows", "fo:orphans=\"3\" fo:widows=\"4\"", "", {-1, 1, 0, 3, 4, -1}, nullptr},
        AttributeCase{"widowsAlone", "fo:widows=\"2\"", "", {-1, 1, 0, 1, 2, -1}, nullptr},
        AttributeCase{"offByZero", "fo:orphans=\"0\" fo:widows=\"0\"", "", {-1, 0, 1, 2, 2, -1}, nullptr},
        AttributeCase{"moreThanFifty", "fo:orphans=\"60\" fo:widows=\"2\"", "", {-1, 1, 0, 50, 2, -1}, "50"},
        AttributeCase{"unreadableOrphans", "fo:orphans=\"many\"", "", {-1, 0, 1, 2, 2, -1}, "cannot read"},
        AttributeCase{"columnBreak", "fo:break-before=\"column\"", "", {-1, -1, -1, -1, -1, 1}, nullptr},
        AttributeCase{"pageBreak", "fo:break-before=\"page\"", "", {-1, -1, -1, -1, -1, 2}, nullptr},
        AttributeCase{"unknownBreak", "fo:break-before=\"even-page\"", "", {-1, -1, -1, -1, -1, 0}, "cannot read"},
        AttributeCase{"rightPage", "", " style:master-page-name=\"Right_20_Page\"", {-1, -1, -1, -1, -1, 4}, nullptr},
        AttributeCase{"leftPage", "", " style:master-page-name=\"Left_20_Page\"", {-1, -1, -1, -1, -1, 5}, nullptr},
        AttributeCase{
            "pageStyleOfEveryPage", "", " style:master-page-name=\"Standard\"", {-1, -1, -1, -1, -1, 2}, "page style"},
        AttributeCase{
            "missingMasterPage", "", " style:master-page-name=\"Nowhere\"", {-1, -1, -1, -1, -1, 2}, "cannot read"},
        AttributeCase{
            "nextFrame", "fo:break-before=\"auto\" vellix:start=\"next-frame\"", "", {-1, -1, -1, -1, -1, 3}, nullptr},
        // A frame start that another program turned into a page break is a page break.
        AttributeCase{"nextFrameOverruled",
                      "fo:break-before=\"page\" vellix:start=\"next-frame\"",
                      "",
                      {-1, -1, -1, -1, -1, 2},
                      nullptr},
        AttributeCase{"breakAfter", "fo:break-after=\"page\"", "", kNone, "fo:break-after"}),
    vxtest::CaseName());

// A note's verb and pronouns agree with its count of styles: one style, then two alike.
struct NoteAgreementCase {
    const char* name;
    std::string properties;
    std::string styleAttributes;
    const char* one;  // the note's start and end for one style
    const char* oneEnd;
    const char* many;  // and for two
    const char* manyEnd;
};

class NoteAgreement : public testing::TestWithParam<NoteAgreementCase> {};

// Runs each row with one style and then with two styles of the same properties. Only the start and
// end of the note are compared, so the wording between them may change freely.
TEST_P(NoteAgreement, FollowsTheCountOfStyles) {
    const NoteAgreementCase& row = GetParam();
    for (const int styles : {1, 2}) {
        std::string automatic;
        std::string body;
        for (int style = 1; style <= styles; ++style) {
            const std::string name = "P" + std::to_string(style);
            // The style and the paragraph that uses it get the same name in one step; a paragraph
            // naming an unknown style would make the reader refuse the package.
            automatic += odttest::AutomaticStyle(name, "Standard", row.properties, row.styleAttributes);
            body += "<text:p text:style-name=\"" + name + "\">words</text:p>\n";
        }
        const OpenDocumentText document(
            odttest::Package(odttest::StylesXml(odttest::kStandard), odttest::ContentXml(automatic, body)),
            "notes.odt");
        // Still one note for two styles: alike styles are counted in a single note and do not get
        // one each.
        ASSERT_EQ(document.Notes().size(), 1u) << styles;
        const std::string& note = document.Notes()[0];
        EXPECT_TRUE(note.starts_with(styles == 1 ? row.one : row.many)) << note;
        EXPECT_TRUE(note.ends_with(styles == 1 ? row.oneEnd : row.manyEnd)) << note;
    }
}

// The ends shared by three of the four rows. The row for breaks after a paragraph has ends of its
// own, which say nothing of editing.
constexpr const char* kKeptOne = "; it is written back as it is unless edited";
constexpr const char* kKeptMany = "; they are written back as they are unless edited";

// The properties of each row set off just one kind of note, as the test asserts a single one. For
// "overFifty" the verb goes from "keeps" with one style to "keep" with two.
INSTANTIATE_TEST_SUITE_P(
    Notes, NoteAgreement,
    testing::Values(NoteAgreementCase{"overFifty", "fo:orphans=\"60\"", "", "1 paragraph style keeps more", kKeptOne,
                                      "2 paragraph styles keep more", kKeptMany},
                    NoteAgreementCase{"unreadable", "fo:orphans=\"many\"", "", "1 paragraph style holds keep", kKeptOne,
                                      "2 paragraph styles hold keep", kKeptMany},
                    NoteAgreementCase{"pageStyle", "", " style:master-page-name=\"Standard\"",
                                      "1 paragraph style starts a page", kKeptOne, "2 paragraph styles start a page",
                                      kKeptMany},
                    NoteAgreementCase{"breakAfter", "fo:break-after=\"page\"", "",
                                      "1 paragraph style breaks after its paragraph ", "; kept as it is",
                                      "2 paragraph styles break after their paragraphs ", "; kept as they are"}),
    vxtest::CaseName());

// Headings, list items, table cells and sections all come out as paragraphs of one flat list, in
// the order of the file.
TEST(OdtReading, FlattensListsTablesAndSectionsAndTheirTextInDocumentOrder) {
    // The two spaces that open the list item are dropped, while text:s with a count of 2 gives two
    // real ones, and the note's text is left out: "one two  three". In the cell, the raw tab
    // character counts as white space and becomes a single space, text:tab gives a tab and
    // text:line-break a line break, so the text is "cell \tend\nnext".
    const std::string body =
        "<text:h>Title</text:h>\n"
        "<text:list><text:list-item><text:p>  one <text:span>two</text:span><text:s text:c=\"2\"/>three"
        "<text:note><text:note-body><text:p>a note</text:p></text:note-body></text:note></text:p>"
        "</text:list-item></text:list>\n"
        "<table:table><table:table-row><table:table-cell><text:p>cell\t<text:tab/>end<text:line-break/>"
        "next</text:p></table:table-cell></table:table-row></table:table>\n"
        "<text:section><text:p>in a section</text:p></text:section>\n";
    const OpenDocumentText document(
        odttest::Package(odttest::StylesXml(odttest::kStandard), odttest::ContentXml("", body)), "flat.odt");
    std::vector<std::string> texts;
    for (const auto& paragraph : Flat(document).paragraphs) texts.push_back(paragraph.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Title", "one two  three", "cell \tend\nnext", "in a section"}));
    // The story takes its name from the file name without the extension.
    EXPECT_EQ(document.Story().name, "flat");
}

TEST(OdtReading, StylesKeepTheirParentsAndTheDefaultStyleIsTheRoot) {
    // Standard names no parent, and the default style has no name at all, which are the two gaps
    // the reader has to fill. Text_20_body has both an encoded name, used for references, and a
    // display name.
    const std::string styles =
        "<style:default-style style:family=\"paragraph\"><style:paragraph-properties fo:orphans=\"2\" "
        "fo:widows=\"2\"/></style:default-style>\n"
        "<style:style style:name=\"Standard\" style:family=\"paragraph\"/>\n"
        "<style:style style:name=\"Text_20_body\" style:display-name=\"Text body\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Standard\"><style:paragraph-properties "
        "fo:keep-with-next=\"always\"/></style:style>\n";
    const OpenDocumentText document(
        odttest::Package(
            odttest::StylesXml(styles),
            odttest::ContentXml("", "<text:p text:style-name=\"Text_20_body\">x</text:p><text:p>y</text:p>")),
        "styles.odt");
    const vellix::odt::FlatStory story = Flat(document);
    // The default style counts as a style of its own, placed before the two named ones; the
    // assertion also guards the indexes below.
    ASSERT_EQ(story.styles.size(), 3u);
    EXPECT_EQ(story.styles[0].name, "Document defaults");
    // Orphans and widows on the default style turn keep-together on, just as they do on a
    // paragraph's own style.
    EXPECT_EQ(story.styles[0].keep[At(KeepSetting::kKeepTogether)], 1);
    EXPECT_EQ(story.styles[1].basedOn, "Document defaults");
    // The display name is what the story shows, and the paragraph's reference to Text_20_body is
    // translated to it as well.
    EXPECT_EQ(story.styles[2].name, "Text body");
    EXPECT_EQ(story.styles[2].basedOn, "Standard");
    EXPECT_EQ(story.styles[2].keep[At(KeepSetting::kKeepWithNext)], 1);
    EXPECT_EQ(story.paragraphs[0].style, "Text body");
    // A paragraph that names no style has the default style's.
    EXPECT_EQ(story.paragraphs[1].style, "Document defaults");
}

// A package and the words its error must hold: the file, the entry, the line and what.
struct BrokenCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> words;
};

class BrokenPackage : public testing::TestWithParam<BrokenCase> {};

// Reading must throw a StoryError; if the constructor returns, FAIL reports it. The message has to
// open with the file name, and the row's words may stand anywhere after that, in any order.
TEST_P(BrokenPackage, IsRefusedNamingTheEntryAndLine) {
    const BrokenCase& row = GetParam();
    try {
        const OpenDocumentText document(row.bytes, "broken.odt");
        FAIL() << "read without error";
    } catch (const vellix::StoryError& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with("broken.odt: ")) << message;
        for (const std::string& word : row.words) EXPECT_NE(message.find(word), std::string::npos) << message;
    }
}

// A package with sound styles, so that the error can only come from the given content.xml.
std::string WithContent(const std::string& content) {
    return odttest::Package(odttest::StylesXml(odttest::kStandard), content);
}

// The package with the sizes that the local and central headers give an entry set to `size`.
std::string WithDeclaredSize(std::string bytes, const std::string& entry, std::uint32_t size) {
    // Zip headers store the size in four bytes, lowest first: 100 becomes 64 00 00 00 in
    // hexadecimal.
    auto patch = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    };
    // Looks at every place where the entry's name occurs and patches only those that follow a
    // header. The name comes 30 bytes into a local header, whose expanded size is at offset 22,
    // and 46 bytes into a central one, with the size at 24. Both copies change, so they still
    // agree. The tests on the position come first because an unsigned subtraction would wrap near
    // the start.
    for (std::size_t at = 0; (at = bytes.find(entry, at)) != std::string::npos; ++at) {
        if (at >= 30 && bytes.compare(at - 30, 4, "PK\x03\x04") == 0) patch(at - 30 + 22);
        if (at >= 46 && bytes.compare(at - 46, 4, "PK\x01\x02") == 0) patch(at - 46 + 24);
    }
    return bytes;
}

// Opens all the spans before closing them, so the depth grows by one with each. The 300 used below
// passes the limit of 256 without counting the elements around them.
std::string Nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<text:span>";
        close += "</text:span>";
    }
    return odttest::ContentXml("", "<text:p>" + open + "deep" + close + "</text:p>\n");
}

const std::string kSpreadsheet = "application/vnd.oasis.opendocument.spreadsheet";

INSTANTIATE_TEST_SUITE_P(
    Packages, BrokenPackage,
    testing::Values(
        BrokenCase{"notAZip", "{\"paragraphs\": []}", {"not a zip package"}},
        BrokenCase{"noMimetype",
                   [] {
                       // A zip whose first entry is content.xml.
                       std::string bytes =
                           odttest::Package(odttest::StylesXml(odttest::kStandard), odttest::ContentXml("", ""));
                       // The new name has the same eight letters' length, so the offsets and
                       // lengths stored in the package still hold.
                       const std::size_t at = bytes.find("mimetype");
                       bytes.replace(at, 8, "mimetypX");
                       // The name occurs again in the central directory. The search starts past
                       // the first one, and both are changed so that the two headers give the same
                       // name.
                       bytes.replace(bytes.find("mimetype", at + 8), 8, "mimetypX");
                       return bytes;
                   }(),
                   {"first entry is \"mimetypX\", not \"mimetype\""}},
        BrokenCase{"wrongMimetype",
                   vellix::odt::NewPackage(kSpreadsheet, {{"content.xml", "<x/>"}}),
                   {"not OpenDocument text", kSpreadsheet}},
        BrokenCase{"zipBomb",
                   WithContent(odttest::ContentXml("", std::string(8 << 20, ' '))),
                   {"content.xml: the entry expands", "times"}},
        BrokenCase{"entryPastItsSize",
                   WithDeclaredSize(WithContent(odttest::ContentXml("", "<text:p>words</text:p>")), "content.xml", 100),
                   {"content.xml: the entry's data runs past its size of 100 bytes"}},
        BrokenCase{"notWellFormed",
                   WithContent("<?xml version=\"1.0\"?>\n<office:document-content>\n<a></b>\n"),
                   {"content.xml:3: not well-formed XML"}},
        BrokenCase{"externalEntity",
                   WithContent("<?xml version=\"1.0\"?>\n<!DOCTYPE office:document-content [<!ENTITY secret SYSTEM "
                               "\"file:///etc/passwd\">]>\n<office:document-content><office:body><office:text>"
                               "<text:p>&secret;</text:p></office:text></office:body></office:document-content>\n"),
                   {"content.xml:2: a document type declaration"}},
        BrokenCase{"tooDeep", WithContent(Nested(300)), {"content.xml:", "nested more than 256 deep"}},
        BrokenCase{"noBody", WithContent("<x/>"), {"content.xml:1: no office:body"}},
        BrokenCase{
            "unknownStyleName",
            WithContent(odttest::ContentXml("", "<text:p>a</text:p>\n<text:p text:style-name=\"Heding\">b</text:p>\n")),
            {"content.xml:8: paragraph 2: there is no paragraph style named \"Heding\""}},
        BrokenCase{"unknownParent",
                   odttest::Package(odttest::StylesXml("<style:style style:name=\"A\" style:family=\"paragraph\" "
                                                       "style:parent-style-name=\"Nope\"/>\n"),
                                    odttest::ContentXml("", "")),
                   {"styles.xml:4: the paragraph style \"A\" names a parent, \"Nope\""}},
        BrokenCase{"parentLoop",
                   odttest::Package(odttest::StylesXml("<style:style style:name=\"A\" style:family=\"paragraph\" "
                                                       "style:parent-style-name=\"B\"/>\n<style:style style:name=\"B\" "
                                                       "style:family=\"paragraph\" style:parent-style-name=\"A\"/>\n"),
                                    odttest::ContentXml("", "")),
                   {"styles.xml:4: the paragraph style \"A\" is based, through style:parent-style-name, on itself"}},
        BrokenCase{"noStyles",
                   vellix::odt::NewPackage(vellix::odt::kTextMimeType, {{"content.xml", "<x/>"}}),
                   {"no styles.xml"}}),
    vxtest::CaseName());

}  // namespace
