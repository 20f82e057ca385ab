/*
 * Answers the page's requests with JSON text built from one shared session, its composed layout
 * and a selection kept for each browser window. A request that names a window goes through Enter,
 * which puts that window's selection into the document; an operation then runs, Settle reads the
 * outcome back, and StateJson writes what the window has yet to see. UpdateLayout records the
 * settled state in the revision log, and an answer is the difference from the revision the window
 * names, or the whole state where the log or the story's journal cannot tell it. Requests for
 * ranges of rows, pages and broken rules read the same story and layout without entering a window.
 */
#include "serve/ServeSession.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "composer/LayoutJson.h"
#include "serve/PageStateJson.h"
#include "serve/ServeOperations.h"
#include "serve/WidgetTreeJson.h"
#include "session/PersonWords.h"
#include "session/StateJson.h"
#include "session/ViewSnapshot.h"
#include "stories/JsonText.h"
#include "strings/Locales.h"
#include "text/TouchedParagraphs.h"

namespace vellix {
namespace {

using Json = nlohmann::json;

// A row shows the start of a long text; the rest would only make its answer long.
constexpr std::size_t kRowTextBytes = 240;
// An answer carries the rows and pages it changed when they are no more than these.
constexpr std::size_t kCarriedRows = 100;
// Compared with last - first, so pages 3 to 6 are carried (3 is below 4) and pages 3 to 7 are not.
constexpr std::size_t kCarriedPages = 4;
// A report line names this many runs of paragraphs at most, so that an edit of a long story's
// scattered paragraphs is told in a line a person reads, and its answer stays short.
constexpr std::size_t kReportedRanges = 12;

// The error and the state: {"error": ..., "state": {...}}.
std::string WithState(std::string errorJson, const std::string& state) {
    // Takes off the closing brace so that another member can follow: {"error":"x"} becomes
    // {"error":"x","state":{...}}. The object must have a member already, or the comma would come
    // right after the opening brace.
    errorJson.pop_back();
    return errorJson + ",\"state\":" + state + "}";
}

// {"error": message, "words": [...]}: the reason in the console's words and in a person's.
std::string ErrorJson(std::string_view message, const std::vector<std::string>& words) {
    // By default dump throws on a string that is not valid UTF-8. The message may quote bytes from
    // a request, so the replace handler is asked for; the three arguments before it are the
    // defaults, for compact text.
    return Json{{"error", message}, {"words", words}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The ways of a range query: from 1, the last not before the first, at most `most` items.
std::optional<std::string> RangeFault(std::uint64_t first, std::uint64_t last, std::uint64_t most) {
    // Comes before the subtraction below, which is unsigned and would wrap to a huge number if
    // last were less than first.
    if (first < 1 || last < first) return "the range must run from 'from' (1 or more) to 'to', not before it";
    // Both ends belong to the range, hence >= and not >: with a limit of 500, 1 to 500 gives 499
    // and passes, 1 to 501 gives 500 and is turned down.
    if (last - first >= most) return "a request asks for at most " + std::to_string(most) + " items";
    return std::nullopt;
}

// The selection the session starts a story on: its first paragraph.
PageSelection FirstParagraph(const Story& story) {
    PageSelection selection;
    // A story without paragraphs leaves the selection as it was made, since there is no index 0 to
    // select.
    if (story.CountParagraphs() > 0) {
        selection.kind = ITextSelection::Kind::kParagraphs;
        selection.ranges = {{0, 1}};
    }
    return selection;
}

}  // namespace

// Sets the taker alone; the other limits keep the defaults that StoryLimits gives them.
StoryLimits ServedStoryLimits() { return StoryLimits{.taker = "vellix serve"}; }

// The form without "words". In this file it goes with status 400, where the request itself is at
// fault and no state is sent along.
std::string ErrorJson(std::string_view message) {
    return Json{{"error", message}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The order matters: the counts are taken before the panel opens, because Leftovers compares them
// after closing the view, and the layout is composed before the log gets its starting state.
ServeSession::ServeSession(const SessionOptions& options, const StoryLimits& limits) : fSession(options, limits) {
    const auto& accounting = fSession.App().Objects().Accounting();
    fLoadedObjects = accounting.LiveObjects();
    fLoadedReferences = accounting.OutstandingReferences();
    KeepAViewOpen();
    fStoryGeneration = fSession.StoryGeneration();
    UpdateLayout();
    // Replaces the log that UpdateLayout has just written to, so the first composition does not
    // stand as a change and the history begins with the loaded story.
    fLog = RevisionLog(Shared());
}

void ServeSession::KeepAViewOpen() {
    if (fSession.OpenViewKind() == ViewKind::kNone) fSession.Open(ViewKind::kPanel);
}

// False for every window while no owner is recorded. That is the case between the operation that
// opens the dialog and its Settle, so the opening window is not taken for a stranger.
bool ServeSession::DialogElsewhere(const PageWindow& window) const {
    return fSession.OpenViewKind() == ViewKind::kDialog && fDialogWindow && *fDialogWindow != window.name;
}

// The document holds one selection at a time, so the asking window's is swapped in when another's
// is there; a second request from the same window skips the swap. State, Changes and Command start
// here, before anything reads the document on the window's behalf.
PageWindow& ServeSession::Enter(std::string_view name) {
    PageWindow& window =
        fWindows.Find(name, FirstParagraph(fSession.CurrentDocument().GetStory()), fDialogWindow.value_or(""));
    // While the dialog is open, the document keeps its window's selection, which the dialog shows.
    if (fSession.OpenViewKind() != ViewKind::kDialog && fCurrentWindow != window.name) {
        // The name is noted along with the swap because Settle relies on it: it copies the
        // document's selection back to a window only if fCurrentWindow names that window.
        window.selection.SelectIn(fSession.CurrentDocument());
        fCurrentWindow = window.name;
    }
    return window;
}

// Takes a copy of what the windows have in common. Settle brings fDialogWindow up to date before
// UpdateLayout asks for this, so the recorded state names the dialog's present owner.
SharedState ServeSession::Shared() {
    const bool dialog = fSession.OpenViewKind() == ViewKind::kDialog;
    return {.storyGeneration = fSession.StoryGeneration(),
            .storyRevision = fSession.Revision(),
            .locale = fSession.App().Locale(),
            .dialogOpen = dialog,
            .dialogWindow = dialog ? fDialogWindow.value_or("") : "",
            .unsaved = fSession.HasUnsavedChanges()};
}

// Composes the layout, brings the list of broken rules in line with it and records a state in the
// log. It must run after an operation and before an answer is written, as the answer reads all
// three.
void ServeSession::UpdateLayout() {
    composer::LayoutChange change;
    try {
        // Current has to come first: LastChange tells what that composition changed, and fBroken
        // is updated from the layout and that change together.
        const composer::IncrementalLayout& layout = fLayout.Current(fSession);
        fLayoutError.clear();
        change = fLayout.LastChange();
        fBroken.Update(layout, change);
    } catch (const std::invalid_argument& error) {
        // The failure is kept as text instead of being passed on. While it is not empty, the
        // methods that read the layout for an answer test it first and leave the layout alone.
        fLayoutError = std::string("the story cannot be laid out: ") + error.what();
    }
    // Reached after a failed composition too, so an edit that leaves the story without a layout is
    // still recorded.
    fLog.Record(Shared(), change);
}

// Brings the windows, the dialog's owner and the log in line with what an operation did.
// UpdateLayout comes last because the state it records includes the view and the owner settled
// above it.
void ServeSession::Settle(PageWindow& window) {
    KeepAViewOpen();
    Document& document = fSession.CurrentDocument();
    const bool anotherStory = fSession.StoryGeneration() != fStoryGeneration;
    if (anotherStory) {
        // Every window starts again on the story's first paragraph, as the session does.
        fStoryGeneration = fSession.StoryGeneration();
        fWindows.StartAllOn(PageSelection::Of(document));
    }
    // A window that closed another's dialog leaves the selection the document holds to that one.
    if (fCurrentWindow == window.name) window.selection = PageSelection::Of(document);
    // The operation that opens the dialog settles with a dialog and no owner, which makes its
    // window the owner. Later operations inside the dialog keep that name, and the first Settle
    // without a dialog clears it.
    if (fSession.OpenViewKind() != ViewKind::kDialog) {
        fDialogWindow.reset();
    } else if (!fDialogWindow) {
        fDialogWindow = window.name;
    }
    UpdateLayout();
}

// Gives members without the braces around them, for StateJson to splice into its object and to
// compare as text with what the window got last. A window whose dialog is open elsewhere gets a
// null view and no widgets.
std::string ServeSession::ViewJsonOf(const PageWindow& window) {
    if (DialogElsewhere(window) || !fSession.OpenView()) return "\"view\":null,\"widgets\":[]";
    const auto widgets = SnapshotView(fSession.OpenView(), Translation());
    std::string view =
        ViewJson(fSession.OpenViewKind() == ViewKind::kDialog ? "dialog" : "panel", fSession.App().Locale(), widgets);
    view.pop_back();
    return "\"view\":" + view + ",\"widgets\":" + WidgetTreeJson(widgets);
}

std::optional<std::size_t> ServeSession::SelectionPage(const PageWindow& window) {
    const PageSelection& selection = window.selection;
    // These tests guard the steps below: without a layout there is no page to look up, and an
    // empty list of ranges would give an iterator that must not be read.
    if (!fLayoutError.empty() || selection.kind != ITextSelection::Kind::kParagraphs || selection.ranges.empty()) {
        return std::nullopt;
    }
    // The ranges are not taken to be in order: with ranges starting at 8 and 3, the page of index
    // 3 is the one found.
    const auto first =
        std::min_element(selection.ranges.begin(), selection.ranges.end(),
                         [](const ParagraphRange& a, const ParagraphRange& b) { return a.first < b.first; });
    // PageOf counts paragraphs from 1 and the selection from 0, so index 4 asks for paragraph 5. A
    // page of 0 means that the paragraph is on none.
    const std::size_t page = fLayout.Current(fSession).PageOf(static_cast<std::size_t>(first->first) + 1);
    if (page == 0) return std::nullopt;
    return page;
}

// Writes both "layout" and "layoutError" either way, one of them null, so that a page can replace
// an old error with a layout or the reverse.
std::string ServeSession::LayoutJsonOf() {
    if (!fLayoutError.empty()) return "\"layout\":null,\"layoutError\":" + Json(fLayoutError).dump();
    const composer::IncrementalLayout& layout = fLayout.Current(fSession);
    const composer::Geometry& geometry = layout.GetGeometry();
    const Json meta = {{"pages", layout.Pages()},
                       {"broken", fBroken.Total()},
                       {"geometry",
                        {{"frameColumns", geometry.frameColumns},
                         {"linesPerColumn", geometry.linesPerColumn},
                         {"charactersPerLine", geometry.charactersPerLine}}}};
    return "\"layout\":" + meta.dump() + ",\"layoutError\":null";
}

// A difference needs two records that reach back to the revision: the log must know it, and the
// story's journal must still hold the entries since the story revision logged with it. If either
// fails, or no revision is given, the whole state is written with "reset".
std::string ServeSession::StateJson(PageWindow& window, std::optional<std::uint64_t> revision) {
    Story& story = fSession.CurrentDocument().GetStory();
    std::optional<RevisionLog::Since> since;
    std::optional<StoryJournal::Entries> entries;
    if (revision) since = fLog.After(*revision);
    if (since) entries = story.Journal().Since(since->then.storyRevision);
    // entries is filled only through since, so once whole is false both hold a value. The
    // conditions below test whole first for that reason, before they read either.
    const bool whole = !entries;

    const LocaleCode locale = fSession.App().Locale();
    const bool dialogHere = fSession.OpenViewKind() == ViewKind::kDialog && !DialogElsewhere(window);
    std::string out = "{\"revision\":" + std::to_string(Revision());
    if (whole) out += ",\"reset\":true";
    out += ",\"locale\":" +
           Json{{"code", locale}, {"name", DescribeLocale(locale)}, {"label", PersonLocaleName(locale)}}.dump();
    if (whole || since->then.locale != locale) {
        out += ",\"locales\":" + LocalesJson() + ",\"cellWords\":" + CellWordsJson(Translation());
    }
    const Words undo = fSession.StepToUndo();
    const Words redo = fSession.StepToRedo();
    // The session's hint speaks of the selection in the document, which stays with the dialog's
    // owner while the dialog is open; another window gets an empty hint.
    const Words hint = DialogElsewhere(window) ? Words() : fSession.SelectionHintWords();
    const std::optional<std::size_t> page = SelectionPage(window);
    const Json head = {{"unsaved", fSession.HasUnsavedChanges()},
                       {"undo", undo.console},
                       {"redo", redo.console},
                       {"canSave", fSession.StoryFile().has_value()},
                       {"hint", hint.console},
                       {"words", {{"undo", undo.person}, {"redo", redo.person}, {"hint", Sentence(hint.person)}}},
                       {"selectionPage", page ? Json(*page) : Json(nullptr)},
                       {"dialog", dialogHere                ? Json("here")
                                  : DialogElsewhere(window) ? Json("elsewhere")
                                                            : Json(nullptr)}};
    // Both outer braces come off, so {"a":1} leaves "a":1 to join the object being written.
    std::string headText = head.dump();
    out += "," + headText.substr(1, headText.size() - 2);
    out += ",\"resettable\":" + (DialogElsewhere(window) ? "[]" : ResettableJson(story, window.selection));

    // Whether the view goes along is decided by its text, not by the revision: it is left out when
    // equal to what this window was last sent. The text is moved into the window after the append,
    // which still needs it.
    std::string view = ViewJsonOf(window);
    if (whole || view != window.widgetsSent) {
        out += "," + view;
        window.widgetsSent = std::move(view);
    }

    out += ",\"story\":{\"story\":";
    AppendJsonString(out, fSession.CurrentDocument().GetName());
    out += std::string(",\"locked\":") + (story.IsLocked() ? "true" : "false") +
           ",\"paragraphCount\":" + std::to_string(story.CountParagraphs()) +
           ",\"selection\":" + SelectionJson(story, window.selection);
    // One journal entry on a style sends all the styles again; entries on paragraphs alone leave
    // "styles" out.
    const bool stylesWritten = entries && std::any_of(entries->begin(), entries->end(), [](const JournalEntry& entry) {
                                   return entry.target == JournalTarget::kStyle;
                               });
    if (whole || stylesWritten) {
        out += ",\"styles\":";
        AppendStylesJson(out, story);
    }
    out += "}," + LayoutJsonOf();
    // What of the story's file Vellix could not express: shown once with the story it read.
    if (whole) out += ",\"notes\":" + Json(fSession.StoryNotes()).dump(-1, ' ', false, Json::error_handler_t::replace);
    // The rows come from the journal and the pages from the log, both counted from the same
    // revision, so the two lists describe one and the same step.
    if (!whole) AppendChanged(out, ParagraphsTouched(story, *entries), since->pages);
    return out + "}";
}

// Writes the ranges in full, whatever their number, and adds the items themselves when they are
// few. Rows and pages are judged apart, so an answer may carry one and not the other.
void ServeSession::AppendChanged(std::string& out, const std::vector<ParagraphRange>& rows, composer::PageRange pages) {
    out += ",\"changed\":{\"rows\":" + ChangedRowsJson(rows) + ",\"pages\":";
    out += pages.Empty() ? "null" : "[" + std::to_string(pages.first) + "," + std::to_string(pages.last) + "]";
    // A few changed rows and pages come along, so that the page draws them without asking.
    std::int64_t rowCount = 0;
    for (const ParagraphRange& range : rows) rowCount += range.count;
    // The count runs over all ranges together: runs of 60 and 40 paragraphs are carried, runs of
    // 60 and 41 are not. With no changed row, "rowItems" is left out altogether.
    if (rowCount > 0 && rowCount <= static_cast<std::int64_t>(kCarriedRows)) {
        out += ",\"rowItems\":[";
        for (const ParagraphRange& range : rows) {
            // Comparing addresses finds the first range by its place, so a comma goes between
            // ranges and not before the first.
            if (&range != &rows.front()) out += ',';
            AppendParagraphsJson(out, fSession.CurrentDocument().GetStory(), range.first, range.count, kRowTextBytes);
        }
        out += ']';
    }
    if (fLayoutError.empty() && !pages.Empty() && pages.last - pages.first < kCarriedPages) {
        const composer::IncrementalLayout& layout = fLayout.Current(fSession);
        out += ",\"pageItems\":[";
        // Stops at the layout's last page: a range of 3 to 5 in a layout of 4 pages carries pages
        // 3 and 4.
        for (std::size_t page = pages.first; page <= std::min(pages.last, layout.Pages()); ++page) {
            if (page > pages.first) out += ',';
            composer::AppendPageJson(out, layout.Page(page));
        }
        out += ']';
    }
    out += '}';
}

ServeReply ServeSession::State(std::string_view window) { return {200, StateJson(Enter(window), std::nullopt)}; }

ServeReply ServeSession::Changes(std::string_view window, std::uint64_t revision) {
    return {200, StateJson(Enter(window), revision)};
}

// The function returned holds a pointer to this session, so it must not be kept longer than the
// session lives.
Translator ServeSession::Translation() {
    return [this](const DtString& text) { return fSession.Translate(text); };
}

// Sends the state along with the reason, so a window that was refused still catches up on what
// changed since its revision.
ServeReply ServeSession::Refusal(int status, const Words& why, PageWindow& window, std::uint64_t since) {
    return {status, WithState(ErrorJson(why.console, {Sentence(why.person)}), StateJson(window, since))};
}

// Words the ways on for the console and for a person side by side, and lists them in "ways" for
// the page. Saving anyway is offered without a test, as Command comes here only when the result
// allows it; reloading depends on canReload.
ServeReply ServeSession::SaveConflict(const SessionResult& result, PageWindow& window, std::uint64_t since) {
    std::string error = result.reason + "; Save anyway saves it";
    std::string words = Sentence(result.forPerson.reason) + " \u201CSave anyway\u201D saves it";
    if (result.canReload) {
        error += ", Reload reads it again and drops the unsaved changes";
        words += "; \u201CReload\u201D reads it again and drops the unsaved changes";
    }
    Json ways = Json::array({"save-anyway"});
    if (result.canReload) ways.push_back("reload");
    std::string reply = ErrorJson(error, {Sentence(words)});
    // The brace is taken off, "ways" is added and a new brace closes the object, because WithState
    // expects a complete object and takes off a brace itself.
    reply.pop_back();
    return {409, WithState(reply + ",\"ways\":" + ways.dump() + "}", StateJson(window, since))};
}

// The order of the checks decides the answer: a malformed request, then a stale revision, then a
// dialog open elsewhere, then a save without a file. After the operation, Settle must come before
// StateJson, since the answer is written from the layout and revision that Settle leaves behind.
ServeReply ServeSession::Command(std::string_view name, std::string_view body) {
    Json request;
    std::optional<std::uint64_t> shown;
    try {
        request = ParseOperation(body);
        shown = RevisionShown(request);
        CheckFields(request);
    } catch (const Json::parse_error& error) {
        return {400, ErrorJson(std::string("the request is not JSON: ") + error.what())};
    } catch (const BadRequest& error) {
        return {400, ErrorJson(error.what())};
    }
    // Entered once the request has been read, so a malformed one does not swap the document's
    // selection.
    PageWindow& window = Enter(name);
    // Fixed before the operation runs, so the answer includes the operation's own changes: a
    // request made at revision 7 that leads to 8 is told what changed since 7. A request without a
    // revision counts as current and passes the test below.
    const std::uint64_t since = shown.value_or(Revision());
    // Tests for a difference, not for an older number, so a revision ahead of the current one is
    // turned down as well.
    if (since != Revision()) {
        const std::string stale =
            "changed in another window since this one showed it; the window shows now what changed, nothing was done";
        std::string error = ErrorJson(
            stale, {"The story changed in another window since this one showed it; this window shows now what changed, "
                    "and nothing was done."});
        error.pop_back();
        return {409, WithState(error + ",\"stale\":true}", StateJson(window, since))};
    }
    const std::string op = request.at("op").get<std::string>();
    // Cancel is let through from any window, so a dialog whose own window has been closed does not
    // block the others for good.
    if (DialogElsewhere(window) && op != "cancel") {
        return Refusal(422, Words::Alike("the dialog is open in another window; OK or Cancel it there first"), window,
                       since);
    }
    if (op == "save" && !fSession.StoryFile()) {
        return Refusal(409,
                       Words::Alike("the sample story has no file to save to; start vellix serve with --story FILE"),
                       window, since);
    }
    SessionResult result;
    // Taken outside the try block because the handler for failed allocation hands it to
    // MemoryRanOut as the operation's starting point.
    const std::uint64_t from = fSession.StartOperation();
    try {
        result = RunOperation(fSession, request);
    } catch (const std::bad_alloc&) {
        // Unlike the handlers below, this one does not return: running out of memory becomes a
        // result like any other, is settled, and is answered together with the state.
        result = fSession.MemoryRanOut(from, request.at("op").get<std::string>());
    } catch (const Json::exception& error) {
        return {400, ErrorJson(std::string("the request has a field of the wrong type: ") + error.what())};
    } catch (const BadRequest& error) {
        return {400, ErrorJson(error.what())};
    }
    Settle(window);
    // Asked before the plain refusal, because such a result is refused too and would otherwise get
    // 422 without its ways on.
    if (result.refused && result.canSaveAnyway) return SaveConflict(result, window, since);
    if (result.refused) return Refusal(422, {result.reason, result.forPerson.reason}, window, since);
    std::string reply = Json{{"lines", ResultLines(result, kReportedRanges)},
                             {"words", PersonLines(result, Translation(), kReportedRanges)},
                             {"changed", !result.changes.Empty()}}
                            .dump();
    reply.pop_back();
    return {200, reply + ",\"state\":" + StateJson(window, since) + "}"};
}

ServeReply ServeSession::Rows(std::uint64_t first, std::uint64_t last) {
    if (const auto fault = RangeFault(first, last, kMaxRowsAsked)) return {400, ErrorJson(*fault)};
    Story& story = fSession.CurrentDocument().GetStory();
    const auto count = static_cast<std::uint64_t>(story.CountParagraphs());
    std::string out =
        "{\"revision\":" + std::to_string(Revision()) + ",\"paragraphCount\":" + std::to_string(count) + ",\"rows\":[";
    // Beyond the end of the story the rows stay empty. The test also keeps the unsigned count
    // below from wrapping: with 10 paragraphs, a request for 8 to 20 gives index 7 and 10 - 8 + 1
    // = 3 rows.
    if (first <= count) {
        AppendParagraphsJson(out, story, static_cast<std::int32_t>(first - 1),
                             static_cast<std::int32_t>(std::min(last, count) - first + 1), kRowTextBytes);
    }
    return {200, out + "]}"};
}

ServeReply ServeSession::Pages(std::uint64_t first, std::uint64_t last) {
    if (const auto fault = RangeFault(first, last, kMaxPagesAsked)) return {400, ErrorJson(*fault)};
    std::string out = "{\"revision\":" + std::to_string(Revision());
    // A story that cannot be laid out is no fault of the request, so the answer is 200 with no
    // pages; the state tells the reason in "layoutError".
    if (!fLayoutError.empty()) return {200, out + ",\"pageCount\":0,\"pages\":[]}"};
    const composer::IncrementalLayout& layout = fLayout.Current(fSession);
    out += ",\"pageCount\":" + std::to_string(layout.Pages()) + ",\"pages\":[";
    // A range past the end is cut short and not refused: of 5 pages, a request for 4 to 9 gives 4
    // and 5.
    for (std::uint64_t page = first; page <= std::min<std::uint64_t>(last, layout.Pages()); ++page) {
        if (page > first) out += ',';
        composer::AppendPageJson(out, layout.Page(page));
    }
    return {200, out + "]}"};
}

ServeReply ServeSession::Broken(std::uint64_t first, std::uint64_t last) {
    if (const auto fault = RangeFault(first, last, kMaxBrokenAsked)) return {400, ErrorJson(*fault)};
    std::string out = "{\"revision\":" + std::to_string(Revision());
    if (!fLayoutError.empty()) return {200, out + ",\"count\":0,\"broken\":[]}"};
    const composer::IncrementalLayout& layout = fLayout.Current(fSession);
    const std::size_t count = fBroken.Total();
    out += ",\"count\":" + std::to_string(count) + ",\"broken\":[";
    for (std::uint64_t place = first; place <= std::min<std::uint64_t>(last, count); ++place) {
        // Find turns a place in the whole list into a page and an index among that page's
        // violations. The index must therefore match the layout read here, which UpdateLayout sees
        // to by updating both together.
        const BrokenIndex::Found found = fBroken.Find(place);
        const composer::Violation& violation = layout.Page(found.page).violations[found.onPage];
        if (place > first) out += ',';
        out += Json{{"page", found.page},
                    {"rule", composer::KeepRuleKey(violation.rule)},
                    {"paragraph", violation.paragraph},
                    {"message", violation.message}}
                   .dump();
    }
    return {200, out + "]}"};
}

std::string ServeSession::Leftovers() {
    // The view's own objects would count as leftovers, so it is closed first. Nothing here opens
    // the panel again, so the session is left without a view until an operation settles.
    if (fSession.OpenViewKind() != ViewKind::kNone) fSession.Close();
    const auto& accounting = fSession.App().Objects().Accounting();
    // Both counts must equal those taken at loading; a count that has fallen below its first value
    // is reported as well.
    if (accounting.LiveObjects() == fLoadedObjects && accounting.OutstandingReferences() == fLoadedReferences)
        return {};
    return "the session holds " + std::to_string(accounting.LiveObjects()) + " objects and " +
           std::to_string(accounting.OutstandingReferences()) + " references, against " +
           std::to_string(fLoadedObjects) + " and " + std::to_string(fLoadedReferences) + " once loaded";
}

}  // namespace vellix
