// What vellix serve sends each window of the page over real HTTP: every answer names the
// revision of what the windows share and carries only what changed since the revision the
// window showed, the rows and pages themselves asked for by range; each window keeps a
// selection of its own, the dialog belongs to the window that opened it, a command from a
// window that had not shown another's edit is refused, and the event stream tells every
// window of each new revision.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "HttpTestClient.h"
#include "ServeFixture.h"
#include "support/CaseName.h"

namespace {

using nlohmann::json;
using vxtest::HttpRequestText;
using vxtest::HttpTestClient;
using vxtest::kToken;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kParagraphs = 3000;

// 3000 paragraphs of two or three lines in columns of 8; every tenth follows the style Note,
// which keeps with next 1, paragraph 2000 has a long text of accented letters, and the last
// keeps together more lines than a column holds, so that the last page always breaks a rule.
fs::path WriteLongStory(const fs::path& folder) {
    json story = {{"name", "Long"},
                  {"styles", json::array({{{"name", "Note"}, {"keepWithNext", 1}}})},
                  {"paragraphs", json::array()}};
    for (int number = 1; number <= kParagraphs; ++number) {
        json paragraph = {
            {"text", "paragraph " + std::to_string(number) + " of the long story, in two lines or three"}};
        if (number % 10 == 0) paragraph["style"] = "Note";
        if (number == 2000) paragraph["text"] = std::string(400, 'a') + "\u00e9\u00e9\u00e9\u00e9";
        if (number == kParagraphs) {
            paragraph["text"] = std::string(300, 'z');
            paragraph["keepTogether"] = true;
        }
        story["paragraphs"].push_back(std::move(paragraph));
    }
    fs::create_directories(folder);
    const fs::path file = folder / "long.json";
    std::ofstream(file) << story.dump();
    return file;
}

json Control(const json& state, const std::string& name) {
    for (const json& control : state.at("view").at("controls")) {
        if (control.at("name") == name) return control;
    }
    ADD_FAILURE() << "no control " << name;
    return json::object();
}

class ServeChanges : public vxtest::ServeApiTest {
protected:
    void StartLong() {
        folder = fs::temp_directory_path() / ("vellix-serve-changes-" + std::to_string(::getpid()));
        Start(WriteLongStory(folder));
    }

    // The page that holds the paragraph's first line.
    int PageOf(int paragraph) {
        const int pages = Read("/api/state").second.at("layout").at("pages");
        for (int first = 1; first <= pages; first += 64) {
            for (const json& page : Pages(first, std::min(pages, first + 63))) {
                for (const json& line : page.at("lines")) {
                    if (line.at(3) == paragraph) return page.at("page");
                }
            }
        }
        return 0;
    }

    std::uint64_t Revision(const std::string& window = "") { return Read("/api/state", window).second.at("revision"); }
};

struct ChangeRow {
    const char* name;
    std::vector<json> before;  // run first, in the default window
    json edit;
    json rows;          // changed.rows of the answer
    bool pagesChanged;  // whether changed.pages names any
    bool widgets;       // whether the answer carries the panel's widgets
    bool styles;        // whether it carries the styles
    bool carried;       // whether it carries the changed rows themselves
};

class ServeChangeTable : public ServeChanges, public testing::WithParamInterface<ChangeRow> {};

// Each answer carries what its operation changed: the rows by range, the pages by their
// first and last, the widgets only when the panel shows something else; never a row or a
// line of the story, so that it stays small at any length of story.
TEST_P(ServeChangeTable, AnAnswerNamesWhatItsOperationChanged) {
    const ChangeRow& row = GetParam();
    StartLong();
    for (const json& step : row.before) ASSERT_EQ(Command(step).first, 200) << step.dump();
    const std::uint64_t shown = Revision();
    json edit = row.edit;
    edit["revision"] = shown;
    const auto reply = Exchange(
        HttpRequestText("POST", "/api/command", Own(),
                        {std::string("X-Vellix-Token: ") + kToken, "Content-Type: application/json"}, edit.dump()));
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200) << reply->body;
    EXPECT_LT(reply->body.size(), 64u << 10);
    const json state = reply->Json().at("state");
    EXPECT_FALSE(state.contains("reset"));
    EXPECT_EQ(state.at("changed").at("rows"), row.rows);
    EXPECT_EQ(!state.at("changed").at("pages").is_null(), row.pagesChanged) << state.at("changed");
    EXPECT_EQ(state.contains("widgets"), row.widgets);
    EXPECT_EQ(state.at("story").contains("styles"), row.styles);
    // A few rows and pages come along, as the calls by range would give them.
    const json& changed = state.at("changed");
    EXPECT_EQ(changed.contains("rowItems"), row.carried);
    if (changed.contains("rowItems")) {
        json rows = json::array();
        for (const json& range : changed.at("rows")) {
            for (const json& item : Rows(range.at(0), range.at(1))) rows.push_back(item);
        }
        EXPECT_EQ(changed.at("rowItems"), rows);
    }
    if (changed.contains("pageItems")) {
        EXPECT_EQ(changed.at("pageItems"), Pages(changed.at("pages").at(0), changed.at("pages").at(1)));
    }
    EXPECT_EQ(changed.contains("pageItems"),
              !changed.at("pages").is_null() &&
                  changed.at("pages").at(1).get<int>() - changed.at("pages").at(0).get<int>() < 4);
    EXPECT_FALSE(state.at("story").contains("paragraphs"));
    EXPECT_EQ(state.at("revision") != shown, row.pagesChanged || !row.rows.empty() || edit.at("op") == "lock");
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ServeChangeTable,
    testing::Values(ChangeRow{"OneParagraphsSetting",
                              {{{"op", "select"}, {"paragraphs", "1500"}}},
                              {{"op", "click"}, {"control", "together"}},
                              json::parse("[[1500, 1500]]"),
                              true,
                              true,
                              false,
                              true},
                    // The style's paragraphs that leave the setting to it, every tenth.
                    ChangeRow{"AStylesSettingReachesItsParagraphs",
                              {{{"op", "style"}, {"style", "Note"}}},
                              {{"op", "type"}, {"control", "with-next"}, {"text", "0"}},
                              // 300 runs of one paragraph: more than an answer lists, so the one range that holds them.
                              json::parse("[[10, 3000]]"),
                              true,
                              true,
                              true,
                              false},
                    ChangeRow{"ARunOfParagraphs",
                              {{{"op", "select"}, {"paragraphs", "100-199"}}},
                              {{"op", "type"}, {"control", "with-next"}, {"text", "3"}},
                              json::parse("[[100, 199]]"),
                              true,
                              true,
                              false,
                              true},
                    ChangeRow{"ASelectionChangesNoRow",
                              {},
                              {{"op", "select"}, {"paragraphs", "10"}},
                              json::array(),
                              false,
                              true,
                              false,
                              false},
                    ChangeRow{"TheLockChangesNoRowNorThePanelsValues",
                              {{{"op", "select"}, {"paragraphs", "7"}}},
                              {{"op", "lock"}, {"locked", true}},
                              json::array(),
                              false,
                              true,
                              false,
                              false},
                    ChangeRow{"AnEditThatAppliesNothing",
                              {{{"op", "select"}, {"paragraphs", "2"}}},
                              {{"op", "type"}, {"control", "with-next"}, {"text", "0"}},
                              json::array(),
                              false,
                              false,
                              false,
                              false}),
    vxtest::CaseName());

// What changed since a revision is what every step since changed; a revision of the story
// before it was read again, or one not made yet, is answered with the whole state.
TEST_F(ServeChanges, TheChangesSinceARevisionAreThoseOfEveryStepSince) {
    StartLong();
    const std::uint64_t start = Revision();
    ASSERT_EQ(Command({{"op", "select"}, {"paragraphs", "40"}}).first, 200);
    ASSERT_EQ(Command({{"op", "pick"}, {"control", "start-para"}, {"entry", "On Next Page"}}).first, 200);
    ASSERT_EQ(Command({{"op", "select"}, {"paragraphs", "2800-2801"}}).first, 200);
    ASSERT_EQ(Command({{"op", "pick"}, {"control", "start-para"}, {"entry", "On Next Page"}}).first, 200);
    const auto [status, changes] = Read("/api/changes?since=" + std::to_string(start));
    ASSERT_EQ(status, 200) << changes.dump();
    EXPECT_EQ(changes.at("changed").at("rows"), json::parse("[[40, 40], [2800, 2801]]"));
    const json pages = changes.at("changed").at("pages");
    ASSERT_TRUE(pages.is_array()) << changes.dump();
    EXPECT_LE(pages.at(0).get<int>(), PageOf(40));
    EXPECT_GE(pages.at(1).get<int>(), PageOf(2800));
    EXPECT_EQ(Rows(40, 40).at(0).at("start"), "next-page");

    const std::uint64_t now = changes.at("revision");
    const json none = Read("/api/changes?since=" + std::to_string(now)).second;
    EXPECT_EQ(none.at("changed"), json::parse(R"({"rows": [], "pages": null})"));
    EXPECT_FALSE(none.contains("widgets")) << "the window was sent them already";
    EXPECT_TRUE(Read("/api/changes?since=" + std::to_string(now + 5)).second.value("reset", false));
    ASSERT_EQ(Command({{"op", "reload"}}).first, 200);
    EXPECT_TRUE(Read("/api/changes?since=" + std::to_string(now)).second.value("reset", false));
}

// Rows come by range as the table shows them: the settings in effect, the style and the
// settings a paragraph of a style sets itself, and no more than the start of a long text.
TEST_F(ServeChanges, RowsComeByRangeWithTheStartOfALongText) {
    StartLong();
    const json rows = Rows(1999, 2001);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.at(0).at("index"), 1999);
    const std::string text = rows.at(1).at("text");
    EXPECT_EQ(text, std::string(240, 'a') + "\u2026");
    EXPECT_EQ(rows.at(1).at("style"), "Note");
    EXPECT_EQ(rows.at(1).at("keepWithNext"), 1);
    EXPECT_EQ(rows.at(1).at("own"), json::array());
    EXPECT_FALSE(rows.at(2).contains("style"));
    EXPECT_EQ(Rows(kParagraphs, kParagraphs + 100).size(), 1u) << "rows past the story are left out";
}

// The list of rules that could not be kept, by range, is what the pages hold, in their order,
// after a whole story's edit, after edits of one paragraph that add pages or take them away,
// and after undo.
TEST_F(ServeChanges, TheBrokenRulesAreThoseOnThePages) {
    StartLong();
    const std::vector<json> edits = {
        {{"op", "select"}, {"paragraphs", "all"}},
        {{"op", "type"}, {"control", "with-next"}, {"text", "5"}},
        {{"op", "select"}, {"paragraphs", "1500"}},
        {{"op", "pick"}, {"control", "start-para"}, {"entry", "On Next Page"}},
        {{"op", "click"}, {"control", "together"}},
        {{"op", "undo"}},
        {{"op", "undo"}},
    };
    for (const json& edit : edits) {
        ASSERT_EQ(Command(edit).first, 200) << edit.dump();
        const auto [status, state] = Read("/api/state");
        const int pages = state.at("layout").at("pages");
        json onPages = json::array();
        for (int first = 1; first <= pages; first += 64) {
            for (const json& page : Pages(first, std::min(pages, first + 63))) {
                for (const json& violation : page.at("violations")) {
                    onPages.push_back({{"page", page.at("page")}, {"message", violation.at("message")}});
                }
            }
        }
        const std::size_t count = state.at("layout").at("broken");
        ASSERT_EQ(count, onPages.size()) << "after " << edit.dump();
        json listed = json::array();
        for (std::size_t first = 1; first <= count; first += 500) {
            const json part = Read("/api/broken?from=" + std::to_string(first) + "&to=" + std::to_string(first + 499))
                                  .second.at("broken");
            for (const json& rule : part) {
                listed.push_back({{"page", rule.at("page")}, {"message", rule.at("message")}});
            }
        }
        EXPECT_EQ(listed, onPages) << "after " << edit.dump();
    }
}

// Each window has its own selection, and is shown its own; an edit in one shows in the other,
// whose command from before it is refused, with what changed.
TEST_F(ServeChanges, WindowsKeepTheirSelectionsAndAStaleCommandIsRefused) {
    StartLong();
    const std::uint64_t shown = Revision("left");
    ASSERT_EQ(Revision("right"), shown);
    ASSERT_EQ(Command({{"op", "select"}, {"paragraphs", "10"}, {"revision", shown}}, "left").first, 200);
    ASSERT_EQ(Command({{"op", "select"}, {"paragraphs", "11-12"}, {"revision", shown}}, "right").first, 200);
    ASSERT_EQ(Command({{"op", "style"}, {"style", "Note"}, {"revision", shown}}, "styled").first, 200);
    const json left = Read("/api/state", "left").second;
    EXPECT_EQ(left.at("story").at("selection").at("ranges"), json::parse("[[10, 10]]"));
    EXPECT_EQ(left.at("resettable"), json::array()) << "paragraph 10 leaves its settings to Note";
    const json right = Read("/api/state", "right").second;
    EXPECT_EQ(right.at("story").at("selection").at("ranges"), json::parse("[[11, 12]]"));
    EXPECT_EQ(right.at("resettable"), json::array()) << "paragraphs of no style have nothing to take back";
    // The window of a style is shown the style, in its panel too.
    const json styled = Read("/api/state", "styled").second;
    EXPECT_EQ(styled.at("story").at("selection").at("kind"), "style");
    EXPECT_EQ(styled.at("story").at("selection").at("style"), "Note");
    EXPECT_EQ(Control(styled, "with-next").at("text"), "1");
    EXPECT_EQ(styled.at("hint"), "");

    const auto [typed, edit] =
        Command({{"op", "type"}, {"control", "with-next"}, {"text", "3"}, {"revision", shown}}, "left");
    ASSERT_EQ(typed, 200) << edit.dump();
    EXPECT_EQ(edit.at("lines"), json::array({"\u00b610: keep with next 1 \u2192 3"}));
    EXPECT_EQ(Rows(11, 12).at(0).at("keepWithNext"), 0) << "the right window's paragraphs are as they were";

    const auto [refused, stale] = Command({{"op", "click"}, {"control", "together"}, {"revision", shown}}, "right");
    EXPECT_EQ(refused, 409) << stale.dump();
    EXPECT_NE(stale.value("error", "").find("changed in another window"), std::string::npos) << stale.dump();
    EXPECT_TRUE(stale.value("stale", false));
    EXPECT_EQ(stale.at("state").at("changed").at("rows"), json::parse("[[10, 10]]"));
    EXPECT_EQ(stale.at("state").at("revision"), edit.at("state").at("revision"));
    EXPECT_EQ(Rows(11, 11).at(0).at("keepTogether"), false) << "the stale command did nothing";

    const auto [clicked, done] =
        Command({{"op", "click"}, {"control", "together"}, {"revision", stale.at("state").at("revision")}}, "right");
    EXPECT_EQ(clicked, 200) << done.dump();
    EXPECT_EQ(done.at("state").at("changed").at("rows"), json::parse("[[11, 12]]"));
    EXPECT_EQ(Rows(10, 10).at(0).at("keepTogether"), false) << "the left window's paragraph is as it was";
}

// The server keeps the windows used last: a window it forgot starts again on the first
// paragraph.
TEST_F(ServeChanges, TheWindowsUsedLastAreKept) {
    StartLong();
    ASSERT_EQ(Command({{"op", "select"}, {"paragraphs", "30"}}, "first").first, 200);
    const auto selected = [this](const std::string& window) {
        return Read("/api/state", window).second.at("story").at("selection").at("ranges");
    };
    for (std::size_t window = 1; window <= vellix::PageWindows::kMaxWindows; ++window) {
        const json select = {{"op", "select"}, {"paragraphs", std::to_string(window + 100)}};
        ASSERT_EQ(Command(select, "w" + std::to_string(window)).first, 200);
    }
    EXPECT_EQ(selected("first"), json::parse("[[1, 1]]")) << "the least recently used is forgotten";
    EXPECT_EQ(selected("w64"), json::parse("[[164, 164]]"));
    EXPECT_EQ(selected("w3"), json::parse("[[103, 103]]"));
}

// The dialog is the window's that opened it: another shows that it is open elsewhere and may
// only close it.
TEST_F(ServeChanges, TheDialogIsTheWindowsThatOpenedIt) {
    StartLong();
    ASSERT_EQ(Command({{"op", "select"}, {"paragraphs", "8"}}, "right").first, 200);
    ASSERT_EQ(Command({{"op", "select"}, {"paragraphs", "5"}}, "left").first, 200);
    ASSERT_EQ(Command({{"op", "open"}, {"view", "dialog"}}, "left").first, 200);
    const json left = Read("/api/state", "left").second;
    EXPECT_EQ(left.at("dialog"), "here");
    EXPECT_EQ(left.at("view").at("view"), "dialog");
    const json elsewhere = Read("/api/state", "right").second;
    EXPECT_EQ(elsewhere.at("dialog"), "elsewhere");
    EXPECT_TRUE(elsewhere.at("view").is_null());
    EXPECT_EQ(elsewhere.at("widgets"), json::array());
    for (const json& request : {json{{"op", "type"}, {"control", "with-next"}, {"text", "2"}},
                                json{{"op", "select"}, {"paragraphs", "9"}}, json{{"op", "ok"}}}) {
        const auto [status, reply] = Command(request, "right");
        EXPECT_EQ(status, 422) << request.dump();
        EXPECT_NE(reply.value("error", "").find("the dialog is open in another window"), std::string::npos);
    }
    EXPECT_EQ(Read("/api/state", "left").second.at("story").at("selection").at("ranges"), json::parse("[[5, 5]]"));
    const auto [cancelled, reply] = Command({{"op", "cancel"}}, "right");
    EXPECT_EQ(cancelled, 200) << reply.dump();
    EXPECT_TRUE(Read("/api/state", "left").second.at("dialog").is_null());
    // Each window keeps its own selection through it.
    EXPECT_EQ(reply.at("state").at("story").at("selection").at("ranges"), json::parse("[[8, 8]]"));
    EXPECT_EQ(Read("/api/state", "left").second.at("story").at("selection").at("ranges"), json::parse("[[5, 5]]"));
    const json right = Read("/api/state", "right").second;
    EXPECT_EQ(right.at("story").at("selection").at("ranges"), json::parse("[[8, 8]]"));
    EXPECT_EQ(Control(right, "with-next").at("text"), "0") << "its panel shows paragraph 8";
}

// The event stream tells the revision at once when it opens, and every new one as it is
// made, to each window; a stream that a client ends is let go.
TEST_F(ServeChanges, TheEventStreamTellsEveryNewRevision) {
    Start();
    const std::uint64_t start = Revision();
    HttpTestClient stream(server->Port());
    ASSERT_TRUE(stream.Send(HttpRequestText("GET", "/api/events", Own(),
                                            {std::string("X-Vellix-Token: ") + kToken, "X-Vellix-Window: left"})));
    const auto head = stream.ReadUntil("\r\n\r\n");
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->starts_with("HTTP/1.1 200")) << *head;
    EXPECT_NE(head->find("Content-Type: text/event-stream"), std::string::npos) << *head;
    EXPECT_NE(head->find("Transfer-Encoding: chunked"), std::string::npos) << *head;
    const auto revisionIn = [](const std::string& event) {
        std::smatch found;
        return std::regex_search(event, found, std::regex(R"(data: \{"revision":(\d+)\})")) ? std::stoull(found[1])
                                                                                            : std::uint64_t{0};
    };
    const auto first = stream.ReadUntil("\n\n");
    ASSERT_TRUE(first);
    EXPECT_EQ(revisionIn(*first), start);

    HttpTestClient other(server->Port());
    ASSERT_TRUE(other.Send(HttpRequestText("GET", "/api/events", Own(), {std::string("X-Vellix-Token: ") + kToken})));
    ASSERT_TRUE(other.ReadUntil("\n\n"));

    const auto [status, reply] = Command({{"op", "lock"}, {"locked", true}}, "right");
    ASSERT_EQ(status, 200);
    const auto told = stream.ReadUntil("\n\n", 1s);
    ASSERT_TRUE(told) << "no event within a second";
    EXPECT_EQ(revisionIn(*told), reply.at("state").at("revision").get<std::uint64_t>());
    ASSERT_TRUE(other.ReadUntil("\n\n", 1s));
    // A selection is the window's own: no other window is told.
    ASSERT_EQ(Command({{"op", "select"}, {"paragraphs", "3"}}, "right").first, 200);
    EXPECT_FALSE(stream.ReadUntil("\n\n", 300ms));
}

}  // namespace
