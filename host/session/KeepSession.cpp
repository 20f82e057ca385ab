/*
 * Runs one session of the Keep Options plug-in on a story: it loads the story and the plug-ins,
 * opens a panel or a dialog, and carries out commands by acting on the view's widgets as a person
 * would. An edit takes the revision from BeginEdit, acts, becomes an undo step in Recorded, and is
 * told by Reported from the story's journal. While a dialog is open, fDialogFrom marks the
 * revision it opened at, and its writes become one step or none in EndDialog. Results carry two
 * wordings, one for the console and one for a person at the browser. StartOperation notes the
 * state that MemoryRanOut compares with when memory fails on the way.
 */
#include "session/KeepSession.h"

#include <algorithm>
#include <charconv>

#include "documents/StoryDocument.h"
#include "io/FileReplacement.h"
#include "io/RegularFile.h"
#include "platform/SharedLibrary.h"
#include "session/PersonWords.h"
#include "session/StoryBinding.h"
#include "stories/StoryFile.h"
#include "strings/Locales.h"
#include "text/TextSelection.h"
#include "text/WrittenBefore.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/text/ITextSelectionValues.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"
#include "widgets/NumberText.h"
#include "widgets/UserActions.h"

namespace vellix {
namespace {

// Reading a story takes about twice its file's size, beside what the program holds already
// (a story file of 34 MB peaks at 76 MB).
constexpr std::uint64_t kLoadingBytesPerFileByte = 2;
// Added to the part that grows with the file, so that even a tiny story is given a realistic need.
constexpr std::uint64_t kLoadingBaseBytes = 10'000'000;

// Rounds up to whole megabytes: a file of 34,000,000 bytes needs 78,000,000 and is told as 78 MB,
// while a file of 1 byte needs 10,000,002 and is told as 11 MB.
std::string NotEnoughMemoryToLoad(const FilePath& file, std::uint64_t size) {
    const std::uint64_t needed = size * kLoadingBytesPerFileByte + kLoadingBaseBytes;
    return "not enough memory to load " + file.string() + ": it needs about " +
           std::to_string((needed + 999'999) / 1'000'000) + " MB";
}

// The whole text must be one number: "12a", "", " 3" and "+3" give nothing, as does a number too
// large for 32 bits. "-3" is read as a number, so callers check the range themselves.
std::optional<std::int32_t> ParseNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Lower case for comparing what a person types with entries and texts: ASCII and the
// accented capitals of Latin-1 (Å, Æ, Ø, Ä, Ö, É, ...), which the translated entries use.
void AppendFolded(std::string& folded, std::string_view text) {
    // Works on the UTF-8 bytes and appends to `folded`, so a caller can reuse one buffer. Other
    // multi-byte characters pass through unchanged, byte by byte.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            folded += static_cast<char>(c + ('a' - 'A'));
        } else if (c == 0xC3 && i + 1 < text.size()) {
            // Takes the second byte of the pair here, so the loop does not meet it again. Å is C3
            // 85 and becomes C3 A5, which is å; ß is C3 9F, past the range, and stays. A C3 that
            // ends the text has no second byte and is copied by the branch below.
            const auto next = static_cast<unsigned char>(text[++i]);
            // U+00C0 to U+00DE, except the multiplication sign U+00D7.
            const bool capital = next >= 0x80 && next <= 0x9E && next != 0x97;
            folded += static_cast<char>(c);
            folded += static_cast<char>(capital ? next + 0x20 : next);
        } else {
            folded += static_cast<char>(c);
        }
    }
}

std::string FoldCase(std::string_view text) {
    std::string folded;
    AppendFolded(folded, text);
    return folded;
}

// A paragraph's number as a person writes it: "12", "¶12" or "#12".
std::optional<std::int32_t> ParagraphNumber(std::string_view text) {
    // Strips the marks in this order, the pilcrow and then the number sign, each at most once.
    // What is left must be a plain number, so "#12a" is no paragraph number and Find searches for
    // it as text.
    for (const std::string_view mark : {std::string_view("\u00B6"), std::string_view("#")}) {
        if (text.starts_with(mark)) text.remove_prefix(mark.size());
    }
    return ParseNumber(text);
}

std::string Quoted(std::string_view text) { return "\u201C" + std::string(text) + "\u201D"; }

// What a person did, as the console's command line says it: “type with-next ""”.
std::string CommandLabel(std::initializer_list<std::string_view> words) {
    std::string line;
    for (const std::string_view word : words) {
        if (!line.empty()) line += ' ';
        // An empty word would vanish from the line and a word with a space would read as two, so
        // both are put in quotes. The words type, with-next and 2 need none and give “type
        // with-next 2”.
        const bool quote = word.empty() || word.find(' ') != std::string_view::npos;
        line += quote ? "\"" + std::string(word) + "\"" : std::string(word);
    }
    return Quoted(line);
}

// A control as a person knows it: “Keep with Next”; the name as given for none.
std::string Labelled(std::string_view name) {
    const ControlName* control = FindControl(name);
    return Quoted(control ? control->label : name);
}

std::string ControlList() {
    std::string list;
    for (const ControlName& control : ControlNames()) {
        if (!list.empty()) list += ", ";
        list += control.shortName;
    }
    return list;
}

// A widget counts as enabled only if it is visible too. One without a control view counts as
// disabled.
bool IsEnabled(IDtUnknown* widget) {
    InterfacePtr<IControlView> view(widget);
    return view && view->IsVisible() && view->IsEnabled();
}

// Empty has two meanings: the box is mixed, or the widget has no checked state at all. Callers
// that use value_or(false) treat both as off; KeepTogetherReason depends on the difference between
// mixed and off.
std::optional<bool> CheckedState(IDtUnknown* widget) {
    if (InterfacePtr<ITriState> tri(widget); tri) {
        if (tri->IsMixed()) return std::nullopt;
        return tri->IsSelected() != 0;
    }
    if (InterfacePtr<ICheckBoxState> box(widget); box) return box->IsSelected() != 0;
    return std::nullopt;
}

}  // namespace

// Reads the story before it creates the application, so a file that cannot be read ends the start
// before any plug-in is loaded. The document is made last, once the views and their creators are
// known. Failures that end the session come out as SessionError, with the words to show.
KeepSession::KeepSession(const SessionOptions& options, const StoryLimits& limits)
    : fStoryFile(options.storyFile), fLimits(limits) {
    StoryData story = SampleStory();
    if (options.storyFile) {
        FileIdentity identity;
        fOpened = std::make_unique<OpenedStory>(ReadStory(*options.storyFile, identity));
        // Only the story is moved out. The rest of fOpened stays for StoryNotes, which tells its
        // notes, and for Save, which hands it to the writer.
        story = std::move(fOpened->story);
        fStoryIdentity = identity;
    }
    fApp = std::make_unique<Application>();
    if (options.locale) fApp->SetLocale(*options.locale);
    // A library that is refused is reported; the session goes on with those that loaded.
    fRefusals = fApp->LoadPlugIns(options.plugInFolder);
    const auto& loaded = fApp->PlugIns().PlugIns();
    // Found by the name in its version record, not by its file name. Without this plug-in the
    // session has nothing to show, so the refusals of the libraries are added to the error as the
    // likely explanation.
    const auto keepOptions = std::find_if(loaded.begin(), loaded.end(), [](const auto& plugIn) {
        return plugIn->version.name == kKeepOptionsPlugInName;
    });
    if (keepOptions == loaded.end()) {
        std::string message = options.plugInFolder.string() + ": the Keep Options plug-in (" +
                              std::string(kKeepOptionsPlugInName) + kPlugInLibrarySuffix + ") is not loaded";
        for (const std::string& refusal : fRefusals) message += "\n  " + refusal;
        throw SessionError(message);
    }
    std::string noViews;
    fViews = CreateScrivelViews(fApp->Objects(), noViews);
    if (!fViews) throw SessionError(noViews);
    // Must come before the first Open, since OpenView takes the creator classes from what this
    // finds.
    FindKeepOptionsViews((*keepOptions)->version.plugInID);
    try {
        TakeStory(std::move(story));
    } catch (const std::bad_alloc&) {
        throw SessionError(NotEnoughMemoryToLoad(options.storyFile.value_or("the sample story"),
                                                 fStoryIdentity ? fStoryIdentity->size : 0));
    }
}

// Reads and checks a file without changing the session, so that Reload can fail and leave the
// present story in place. `identity` is filled for the caller, who keeps it for a later Save.
OpenedStory KeepSession::ReadStory(const FilePath& file, FileIdentity& identity) const {
    // The reader refuses a file past its own limit itself, and one that is no regular file.
    const std::optional<std::uint64_t> size = RegularFileSize(file);
    // Compares before reading, so a file past the session's limit costs no memory. The check is
    // made only where this limit is lower than the reader's own, and a file of exactly the limit
    // passes. Without a known size the reader is left to refuse the file.
    if (size && fLimits.bytes<kMaxStoryFileSize&& * size> fLimits.bytes) {
        throw SessionError(file.string() + ": the story file has " + std::to_string(*size) + " bytes; " +
                           fLimits.taker + " takes at most " + std::to_string(fLimits.bytes));
    }
    OpenedStory opened;
    try {
        opened = OpenStoryFile(file, &identity);
    } catch (const StoryError& failure) {
        throw SessionError(failure.what());
    } catch (const std::bad_alloc&) {
        throw SessionError(NotEnoughMemoryToLoad(file, size.value_or(0)));
    }
    // The number of paragraphs is known only once the file is read, so this limit comes after the
    // reading. A story of exactly the limit is taken.
    const std::size_t paragraphs = opened.story.contents.CountParagraphs();
    if (paragraphs > static_cast<std::size_t>(fLimits.paragraphs)) {
        throw SessionError("the story has " + std::to_string(paragraphs) + " paragraphs; " + fLimits.taker +
                           " takes at most " + std::to_string(fLimits.paragraphs));
    }
    return opened;
}

// Makes `story` the session's document, at the start and again on Reload. The order matters: the
// geometry and name are read before the story is moved away, and the application lets go of the
// old document before that is destroyed. The selection, the journal, the saved revision and the
// history all start anew.
void KeepSession::TakeStory(StoryData&& story) {
    fGeometry = story.geometry;
    if (fDocument) SetCurrentDocument(fApp->ApplicationObject(), nullptr);
    fDocument = std::make_unique<Document>(story.name.empty() ? "Story" : story.name);
    // Goes up with each story taken, so a number remembered from before a reload no longer
    // matches.
    ++fStoryGeneration;
    LoadStory(std::move(story), *fDocument);
    SetCurrentDocument(fApp->ApplicationObject(), fDocument.get());
    // An empty story has no paragraph 0, so nothing is selected in it.
    if (fDocument->GetStory().CountParagraphs() > 0) fDocument->SelectParagraphs({0});
    // Started after loading, so the journal begins with the loaded story as its ground. The saved
    // revision is read after this, as the state that later edits are compared with.
    fDocument->GetStory().StartJournal();
    fSavedRevision = Revision();
    fUnsaved = {fSavedRevision, false};
    // The steps of a story read before are no steps of this one.
    fHistory = EditHistory();
    // A new history stands at revision 0. Passing (0, saved] brings it to the story's revision;
    // otherwise the first edit would look like one that follows writes it was not told of.
    fHistory.Passed(0, fSavedRevision);
}

// Takes things down in the reverse of the order they depend on each other: the open view, the
// views' factory, the application's link to the document, the document, and the application last.
KeepSession::~KeepSession() {
    CloseView();
    fViews.reset();
    if (fApp) SetCurrentDocument(fApp->ApplicationObject(), nullptr);
    fDocument.reset();
    fApp.reset();
}

std::vector<std::string> KeepSession::StoryNotes() const {
    std::vector<std::string> notes;
    if (fOpened) {
        for (const std::string& note : fOpened->notes) notes.push_back(fOpened->file.string() + ": " + note);
    }
    return notes;
}

DtString KeepSession::Translate(const DtString& text) const { return fApp->Strings().Translate(text); }

// Answers from a cached pair of revision and result, and compares again only when the revision has
// moved. The revision alone would not do: an edit followed by its undo has a higher revision, yet
// the story holds what was saved.
bool KeepSession::HasUnsavedChanges() {
    if (fUnsaved.first != Revision()) {
        // Where the journal no longer holds the edits since, they are taken to be unsaved.
        fUnsaved = {Revision(), !HoldsAsAt(fDocument->GetStory(), fSavedRevision).value_or(false)};
    }
    return fUnsaved.second;
}

// Empty means the journal no longer reaches back to `revision`, which is different from a report
// with no groups, where nothing differs.
std::optional<ChangeReport> KeepSession::ChangesSince(std::uint64_t revision) {
    const auto entries = fDocument->GetStory().Journal().Since(revision);
    if (!entries) return std::nullopt;
    return ReportEdits(fDocument->GetStory(), *entries);
}

// Must come before the first write of an edit. It has the journal keep its entries from here on,
// or from the dialog's opening while one is open, since Cancel, OK and MemoryRanOut need
// everything back to that mark. The value returned is the present revision in both cases.
std::uint64_t KeepSession::BeginEdit() {
    const std::uint64_t revision = Revision();
    fDocument->GetStory().Journal().Keep(fDialogFrom.value_or(revision));
    return revision;
}

// Called after the edit, with the revision BeginEdit gave. With no change and a dialog that still
// waits for OK, it gives that as the reason, and callers add their own reason only where none is
// set.
SessionResult KeepSession::Reported(std::uint64_t from) {
    SessionResult result;
    // The journal keeps every entry since the edit began.
    result.changes = ChangesSince(from).value_or(ChangeReport{});
    if (result.changes.Empty() && AwaitsOk()) {
        result.Because({"waiting for `ok`: the dialog applies nothing before it while Preview is off",
                        "the dialog applies its settings when you click OK, or at once with Preview on"});
    }
    return result;
}

// Inside a dialog no step is made here, because EndDialog turns the whole of it into one: a dialog
// opened at revision 10 whose writes reach 14 becomes the single step (10, 14]. Callers run this
// right after the edit and before building the report, so that memory running out in the report
// does not undo the edit.
void KeepSession::Recorded(Words label, std::uint64_t from) {
    // Applied once it is a step that undo can take back: where memory runs out before, the
    // edit is taken back instead.
    if (!fDialogFrom) fHistory.Record(std::move(label), from, Revision());
    fEditApplied = true;
}

// Goes before an operation that may run out of memory. It clears fEditApplied and notes the view,
// the selection's generation and the locale; the revision it returns is where the operation began.
std::uint64_t KeepSession::StartOperation() {
    fEditApplied = false;
    fStarted = {fViewKind, fDocument->ItemsGeneration(), fApp->Locale()};
    return Revision();
}

// Settles an operation that ran out of memory, in one of four ways: nothing was written, the edit
// stands and only its report is lost, the partial writes are taken back, or they cannot be. `from`
// is the revision at the operation's start, and `what` is the command to name.
SessionResult KeepSession::MemoryRanOut(std::uint64_t from, std::string_view what) {
    const std::string named = "`" + std::string(what) + "`";
    const std::string step = "the step";
    // A dialog that closed on the way before its OK became a step keeps nothing it wrote,
    // Preview's writes included.
    const bool dialogCutShort = fDialogFrom && fViewKind != ViewKind::kDialog;
    if (dialogCutShort) {
        from = *fDialogFrom;
        fDialogFrom.reset();
    }
    // A dialog cut short goes on to the taking back even at an unchanged revision, so that the
    // history is moved along and the person is told.
    if (Revision() == from && !dialogCutShort) {
        // The story is as it was; what else the operation changed, it changed whole.
        Words changed;
        auto add = [&changed](const Words& more) {
            changed.console += more.console;
            changed.person += more.person;
        };
        // The state is compared with what StartOperation noted, and each difference adds a clause.
        // No clause at all means that the operation left no trace, and it is told as refused;
        // otherwise it is told as done.
        if (fViewKind != fStarted.view) {
            add(Words::Alike(fViewKind == ViewKind::kNone    ? "; no panel or dialog is open"
                             : fViewKind == ViewKind::kPanel ? "; the panel is open"
                                                             : "; the dialog is open"));
        }
        if (fDocument->ItemsGeneration() != fStarted.selections) {
            add({"; `story` marks the selection", "; the story table marks the selection"});
        }
        if (fApp->Locale() != fStarted.locale) {
            add({"; the locale is " + std::to_string(fApp->Locale()),
                 "; the locale is " + PersonLocaleName(fApp->Locale())});
        }
        if (changed.console.empty()) {
            const std::string nothing = ": it changed nothing";
            return SessionResult::Refused(
                {"not enough memory for " + named + nothing, "not enough memory for " + step + nothing});
        }
        const std::string done = " was done, but not enough memory was left to tell of it";
        return SessionResult::Done({named + done + changed.console + ".", Sentence(step + done + changed.person)});
    }
    // The edit is whole and recorded, or belongs to an open dialog, so it stays. Taking it back
    // here would undo something that succeeded.
    if (fEditApplied) {
        const std::string applied = " was applied, but not enough memory was left to tell what it changed; ";
        return SessionResult::Done({named + applied + "`story` lists the settings.",
                                    Sentence(step + applied + "the story table shows the settings")});
    }
    // Cut short in the middle of its writes: what it wrote goes back.
    const std::uint64_t to = Revision();
    // Taking back writes the old values as new revisions, so the revision goes on rising and `to`
    // has to be read first.
    if (!fDocument->GetStory().TakeBack(from, to)) {
        const std::string stopped = ": it stopped part-way, and what it wrote could not be taken back; ";
        return SessionResult::Refused(
            {"not enough memory for " + named + stopped + "`story` lists the settings as they stand",
             "not enough memory for " + step + stopped + "the story table shows the settings as they stand"});
    }
    // Covers both the partial writes and the writes that took them back. Where the history last
    // stood at `from`, its earlier steps stay available to undo.
    fHistory.Passed(from, Revision());
    fDocument->SelectAgain();
    const std::string takenBack = ": it stopped part-way, and what it had written was taken back";
    return SessionResult::Refused(
        {"not enough memory for " + named + takenBack, "not enough memory for " + step + takenBack});
}

// Ends the dialog's stretch of the history, after the view is closed. `applied` is true for OK
// alone; closing, cancelling and a change of locale pass false. Without a mark, as for a panel, it
// does nothing, so callers need not ask which view was open.
void KeepSession::EndDialog(bool applied) {
    if (!fDialogFrom) return;
    const std::uint64_t opened = *fDialogFrom;
    if (applied) {
        // The mark is dropped once the OK is a step: where memory runs out before, what the
        // dialog wrote is taken back instead.
        fHistory.Record(Words::Alike("the dialog's OK"), opened, Revision());
        fEditApplied = true;
    } else {
        // The dialog took the story back to its mark: what it wrote is no step.
        fHistory.Passed(opened, Revision());
    }
    fDialogFrom.reset();
}

void KeepSession::ShowSelectionAgain() { fDocument->SelectAgain(); }

std::string KeepSession::SelectionHint() const { return SelectionHintWords().console; }

// Empty words mean that something is selected. Callers test the console wording for that before
// they go on.
Words KeepSession::SelectionHintWords() const {
    if (fDocument->GetSelectionKind() != ITextSelection::Kind::kNothing) return {};
    return {"nothing selected; `select` paragraphs first",
            "nothing is selected; select paragraphs in the story or the pages, or a style"};
}

Words KeepSession::LockedWords() {
    return {"the story is locked; `unlock` it first", "the story is locked; unlock it first"};
}

// Opens a view for a person and words the result. One view may be open at a time. Where nothing is
// selected the hint about that is given, and the note about a locked story only otherwise, since
// the missing selection has to be dealt with first.
SessionResult KeepSession::Open(ViewKind kind) {
    if (fViewKind != ViewKind::kNone) {
        const std::string open = fViewKind == ViewKind::kDialog ? "the dialog" : "the panel";
        return SessionResult::Refused({open + " is open already; `close` it first", open + " is open already"});
    }
    SessionResult result = OpenView(kind);
    if (result.refused) return result;
    const std::string opened =
        std::string("Opened the Keep Options ") + (kind == ViewKind::kDialog ? "dialog" : "panel");
    result.Did({opened + " in locale " + DescribeLocale(fApp->Locale()) + ".",
                opened + " in " + PersonLocaleName(fApp->Locale()) + "."});
    if (Words hint = SelectionHintWords(); !hint.console.empty()) {
        result.Note(std::move(hint));
    } else if (fDocument->GetStory().IsLocked()) {
        result.Note(Words::Alike("the story is locked: the controls show its settings but take no edit"));
    }
    return result;
}

// Finds the creator class of the dialog and of the panel among the plug-in's records. Faulty
// records, those of other plug-ins and other kinds of view are passed over. The first of each kind
// wins, and a creator left at 0 means the plug-in has none, which OpenView refuses.
void KeepSession::FindKeepOptionsViews(PluginID plugIn) {
    for (const CreatorRecord& record : ReadCreatorRecords(fApp->Objects())) {
        if (!record.fault.empty() || record.plugIn != plugIn) continue;
        const ViewKind kind = KindOfCreator(fApp->Objects().Classes(), record.creatorClass);
        ClassID* creator = kind == ViewKind::kDialog  ? &fDialogCreator
                           : kind == ViewKind::kPanel ? &fPanelCreator
                                                      : nullptr;
        if (creator && *creator == 0) *creator = record.creatorClass;
    }
}

// Opens the view without wording a success, so that SetLocale and Reload can reopen one quietly.
// The session's view and kind are set only once the view is whole; a refusal leaves them as they
// were.
SessionResult KeepSession::OpenView(ViewKind kind) {
    const bool dialog = kind == ViewKind::kDialog;
    const ClassID creator = dialog ? fDialogCreator : fPanelCreator;
    if (creator == 0) {
        return SessionResult::Refused(Words::Alike(std::string("the Keep Options plug-in publishes no ") +
                                                   (dialog ? "dialog" : "panel") +
                                                   ": no creator record of it names such views"));
    }
    // Counted before opening, so that a higher number afterwards shows that some object of the
    // view failed to build.
    const std::size_t reports = fApp->Objects().CountReports();
    IDtUnknown* view = dialog ? fViews->OpenDialog(creator) : fViews->OpenPanel(creator);
    if (!view) {
        return SessionResult::Refused(Words::Alike(std::string("the ") + (dialog ? "dialog" : "panel") +
                                                   " could not be opened: " + fViews->GetLastError().ToUTF8()));
    }
    auto opened = InterfacePtr<IDtUnknown>::Adopt(view);
    // A view of which an object could not be built (its control's observer, when memory ran
    // out) would show but apply nothing: it is not opened at all.
    if (fApp->Objects().CountReports() != reports) {
        fViews->CloseView(opened.get());
        return SessionResult::Refused(Words::Alike(std::string("the ") + (dialog ? "dialog" : "panel") +
                                                   " could not be opened whole: " + fApp->Objects().LastReport()));
    }
    fView = std::move(opened);
    fViewKind = kind;
    // The dialog's mark: the revision from which OK makes a step, and from which an interrupted
    // dialog is taken back.
    if (dialog) fDialogFrom = BeginEdit();
    return {};
}

// Does nothing without a view, so calling it twice is harmless. It leaves fDialogFrom alone: after
// closing a dialog the caller must call EndDialog, or the mark stays and the next edits are not
// recorded as steps.
void KeepSession::CloseView() {
    if (!fView) return;
    // Let go of the view also where closing it runs out of memory: a dialog ends whatever
    // throws inside it.
    const InterfacePtr<IDtUnknown> view = std::move(fView);
    // Set before the call that may throw, so the session never claims a view it has let go of.
    // MemoryRanOut relies on this to notice a dialog cut short.
    fViewKind = ViewKind::kNone;
    fViews->CloseView(view.get());
}

// A dialog hides itself when one of its buttons ends it. The session learns of it here and lets go
// of the view.
void KeepSession::NoticeClosedDialog() {
    if (fViewKind != ViewKind::kDialog) return;
    InterfacePtr<IControlView> view(fView.get());
    if (view && !view->IsVisible()) CloseView();
}

// Closing a dialog this way counts as not applied. The revision is taken before the view closes,
// so the report tells what the closing itself wrote. By the time Reported runs no dialog is open,
// so it adds no words about waiting for OK.
SessionResult KeepSession::Close() {
    if (fViewKind == ViewKind::kNone) return SessionResult::Refused(Words::Alike("no panel or dialog is open"));
    const bool dialog = fViewKind == ViewKind::kDialog;
    const std::uint64_t from = BeginEdit();
    CloseView();
    EndDialog(false);
    SessionResult result = Reported(from);
    result.Did(Words::Alike(dialog ? "Closed the dialog." : "Closed the panel."));
    return result;
}

// Empty means that the command may go on. An open panel does not stop it; only a dialog does.
// `command` is named to the console and `action` to a person.
std::optional<SessionResult> KeepSession::RefuseWhileDialog(std::string_view command, std::string_view action) const {
    if (fViewKind != ViewKind::kDialog) return std::nullopt;
    return SessionResult::Refused(
        {"'" + std::string(command) + "' waits until the dialog is closed: 'ok' or 'cancel' it first",
         std::string(action) + " waits until the dialog is closed: click OK or Cancel first"});
}

// Takes "none", "all", or numbers and ranges counted from 1, parted by commas. "2-4,7" becomes the
// ranges {1, 3} and {6, 1}, each an index from 0 and a count. Nothing is selected until the whole
// text has been read, so a bad item leaves the selection as it was.
SessionResult KeepSession::Select(std::string_view what) {
    if (auto refused = RefuseWhileDialog("select", "selecting paragraphs")) return *refused;
    const std::int32_t count = fDocument->GetStory().CountParagraphs();
    if (what == "none") {
        fDocument->SelectNothing();
        SessionResult result = SessionResult::Done(Words::Alike("Nothing selected."));
        if (fView) result.Note(Words::Alike("the controls are disabled until paragraphs or a style are selected"));
        return result;
    }
    std::vector<ParagraphRange> ranges;
    if (what == "all") {
        if (count > 0) ranges.push_back({0, count});
    } else {
        std::string_view rest = what;
        // Runs at least once, so an empty text is read as one empty item and refused. A comma at
        // the end simply ends the list.
        while (!rest.empty() || ranges.empty()) {
            const std::size_t comma = rest.find(',');
            const std::string_view item = rest.substr(0, comma);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            const std::size_t dash = item.find('-');
            const auto first = ParseNumber(item.substr(0, dash));
            const auto last = dash == std::string_view::npos ? first : ParseNumber(item.substr(dash + 1));
            // Both ends must lie in 1 to `count` and in order. "4-2", "0", "3-" and "-3" all fail
            // here, the last because the text before its dash is empty. The bounds also keep the
            // arithmetic below from overflowing.
            if (!first || !last || *first < 1 || *last < *first || *last > count) {
                const std::string story = " names no paragraphs of 1 to " + std::to_string(count);
                return SessionResult::Refused({"'" + std::string(what) + "'" + story, Quoted(what) + story});
            }
            ranges.push_back({*first - 1, *last - *first + 1});
        }
    }
    fDocument->SelectParagraphRanges(ranges);
    const std::int32_t selected = fDocument->CountSelectedParagraphs();
    return SessionResult::Done(
        Words::Alike("Selected " + std::to_string(selected) + " paragraph" + (selected == 1 ? "" : "s") + "."));
}

// A text that reads as a number goes to that paragraph and is not searched for. Other text is
// sought without regard to case, and the first paragraph that holds it becomes the selection, from
// which the next search goes on.
SessionResult KeepSession::Find(std::string_view wanted, bool backward) {
    if (auto refused = RefuseWhileDialog("find", "finding a paragraph")) return *refused;
    Story& story = fDocument->GetStory();
    const std::int32_t count = story.CountParagraphs();
    if (wanted.empty()) return SessionResult::Refused(Words::Alike("type a paragraph's text or number to find it"));
    if (const auto number = ParagraphNumber(wanted)) {
        if (*number < 1 || *number > count) {
            return SessionResult::Refused(Words::Alike("the story has paragraphs 1 to " + std::to_string(count) +
                                                       "; there is no \u00B6" + std::to_string(*number)));
        }
        fDocument->SelectParagraphs({*number - 1});
        return SessionResult::Done(Words::Alike("Went to \u00B6" + std::to_string(*number) + "."));
    }
    // From the paragraph after the first selected one, or before it, round the story's end.
    const auto& ranges = fDocument->GetSelectedRanges();
    const bool anySelected = !ranges.empty();
    // With nothing selected, the start is chosen so that the first step lands on an end of the
    // story: forward from count - 1 reaches index 0, backward from 0 reaches count - 1.
    const std::int32_t from = anySelected ? ranges.front().first : backward ? 0 : count - 1;
    const std::string needle = FoldCase(wanted);
    std::string folded;
    // Goes up to `count` steps, so the paragraph the search started from is tried last, and is
    // found again if it is the only match.
    for (std::int32_t step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative in C++, hence the second turn. Among 5
        // paragraphs, 3 steps back from index 1 is -2, which becomes 3.
        const std::int32_t index = ((backward ? from - step : from + step) % count + count) % count;
        folded.clear();
        AppendFolded(folded, story.Contents().Text(static_cast<KeepColumns::Row>(index)));
        if (folded.find(needle) == std::string::npos) continue;
        fDocument->SelectParagraphs({index});
        SessionResult result = SessionResult::Done(
            Words::Alike("Found " + Quoted(wanted) + " in \u00B6" + std::to_string(index + 1) + "."));
        // The search passed the story's end if the match lies on the other side of the start, or
        // is the start itself. With nothing selected there was no place to go on from, so no note
        // is given.
        if (anySelected && (backward ? index >= from : index <= from)) {
            result.Note(Words::Alike(backward ? "the search went on from the story's end"
                                              : "the search went on from the story's start"));
        }
        return result;
    }
    return SessionResult::Refused(Words::Alike("no paragraph holds " + Quoted(wanted)));
}

// Looks for the name first, without regard to case, and takes the first match. Only then is the
// text read as a number counted from 1, so a style named "2" wins over the second style.
SessionResult KeepSession::SelectStyle(std::string_view name) {
    if (auto refused = RefuseWhileDialog("style", "selecting a style")) return *refused;
    Story& story = fDocument->GetStory();
    std::int32_t found = -1;
    for (std::int32_t i = 0; i < story.CountStyles() && found < 0; ++i) {
        if (FoldCase(story.GetStyle(i)->GetName()) == FoldCase(name)) found = i;
    }
    if (const auto number = ParseNumber(name); found < 0 && number && *number >= 1 && *number <= story.CountStyles()) {
        found = *number - 1;
    }
    if (found < 0) {
        // Two lists are made because the console may select by number, so its list shows the
        // numbers, while a person sees the names alone.
        std::string numbered;
        std::string named;
        for (std::int32_t i = 0; i < story.CountStyles(); ++i) {
            const std::string& style = story.GetStyle(i)->GetName();
            numbered += (i > 0 ? ", " : "") + std::to_string(i + 1) + " " + style;
            named += (i > 0 ? ", " : "") + style;
        }
        auto listed = [&](const std::string& styles) {
            return styles.empty() ? std::string("; it has no styles") : "; its styles: " + styles;
        };
        return SessionResult::Refused({"the story has no style '" + std::string(name) + "'" + listed(numbered),
                                       "the story has no style " + Quoted(name) + listed(named)});
    }
    fDocument->SelectStyle(found);
    return SessionResult::Done(Words::Alike("Selected the style " + story.GetStyle(found)->GetName() + "."));
}

SessionResult KeepSession::SetLocked(bool locked) {
    if (auto refused = RefuseWhileDialog(locked ? "lock" : "unlock", locked ? "locking" : "unlocking")) return *refused;
    const std::uint64_t from = BeginEdit();
    fDocument->GetStory().SetLocked(locked);
    // The lock is no step to undo, but the history has to be told of its revision, or it would
    // drop the steps recorded before it.
    fHistory.Passed(from, Revision());
    // What may be done with the selection changed.
    ShowSelectionAgain();
    return SessionResult::Done(Words::Alike(locked ? "The story is locked." : "The story is unlocked."));
}

// Finds the widget that a command is to act on and checks that it can. The checks run from the
// general to the particular: the name, an open view, the control in that view, the kind of action,
// and whether it is enabled. Callers must look at the refusal first, since a widget may be set
// even where the action is refused.
KeepSession::Reached KeepSession::Reach(std::string_view name, std::string_view action) {
    Reached reached;
    reached.name = FindControl(name);
    if (!reached.name) {
        reached.refusal = {"no control '" + std::string(name) + "'; the controls: " + ControlList(),
                           "there is no control " + Quoted(name)};
        return reached;
    }
    if (!fView) {
        reached.refusal = {"no panel or dialog is open; `open panel` or `open dialog` first",
                           "no panel or dialog is open"};
        return reached;
    }
    const ControlName& control = *reached.name;
    reached.widget = WidgetOf(control);
    if (!reached.widget) {
        const std::string open = "the open " + std::string(fViewKind == ViewKind::kDialog ? "dialog" : "panel");
        reached.refusal = {open + " has no control '" + std::string(name) + "'", open + " has no " + Labelled(name)};
    } else if (ActionOf(control.kind) != action) {
        const std::string takes = ActionOf(control.kind) == "type"   ? "type into it"
                                  : ActionOf(control.kind) == "pick" ? "pick one of its entries"
                                                                     : "click it";
        reached.refusal = {"'" + std::string(name) + "' is " + std::string(KindName(control.kind)) + ": it takes `" +
                               std::string(ActionOf(control.kind)) + "`, not `" + std::string(action) + "`",
                           Labelled(name) + " is " + std::string(KindName(control.kind)) + ": " + takes};
    } else if (!IsEnabled(reached.widget)) {
        const char* noun = action == "type" ? "typing" : action == "pick" ? "pick" : "click";
        const Words why = DisabledReason(control);
        reached.refusal = {"'" + std::string(name) + "' takes no " + noun + ": " + why.console,
                           Labelled(name) + " is disabled: " + why.person};
    }
    return reached;
}

IDtUnknown* KeepSession::WidgetOf(const ControlName& control) {
    InterfacePtr<IPanelChildren> children(fView.get());
    return children ? children->FindWidget(control.widgetID) : nullptr;
}

// Explains why the controls that depend on “Keep Lines Together” are disabled. A mixed box and one
// that is off need different words, and CheckedState tells mixed by an empty result.
Words KeepSession::KeepTogetherReason() {
    IDtUnknown* together = WidgetOf(*FindControl("together"));
    if (together && !CheckedState(together)) {
        return Words::Alike(
            "\u201CKeep Lines Together\u201D is mixed, and the controls under it follow the first selected "
            "paragraph, which does not keep its lines together");
    }
    return Words::Alike("\u201CKeep Lines Together\u201D is off");
}

// Gives the widest cause first: no selection, then the lock, then the control this one depends on.
// The start and end boxes depend on “At Start/End of Paragraph”, which itself depends on “Keep
// Lines Together”. Where that radio button is disabled too, the cause lies one level up.
Words KeepSession::DisabledReason(const ControlName& control) {
    if (Words hint = SelectionHintWords(); !hint.console.empty()) return hint;
    if (fDocument->GetStory().IsLocked()) return LockedWords();
    if (control.setting == KeepSetting::kKeepAllLines) return KeepTogetherReason();
    if (control.setting == KeepSetting::kKeepFirst || control.setting == KeepSetting::kKeepLast) {
        IDtUnknown* startEnd = WidgetOf(*FindControl("start-end"));
        if (startEnd && !IsEnabled(startEnd)) return KeepTogetherReason();
        return Words::Alike("the lines at start and end count only with \u201CAt Start/End of Paragraph\u201D chosen");
    }
    return Words::Alike("it is disabled");
}

// True while a dialog is open whose Preview is off, mixed or not there at all. What the controls
// show may then differ from what the story holds.
bool KeepSession::AwaitsOk() {
    if (fViewKind != ViewKind::kDialog) return false;
    IDtUnknown* preview = WidgetOf(*FindControl("preview"));
    return !preview || !CheckedState(preview).value_or(false);
}

// The outer optional is empty where there is no common value: nothing is selected or the values
// differ. The inner one is empty where a style leaves the setting unset. Paragraphs with 2 and 2
// give 2, those with 2 and 3 give the outer empty, so callers must test both levels.
std::optional<std::optional<std::int32_t>> KeepSession::CommonValue(KeepSetting setting) {
    // Vellix's own pass over the selection, which the panel's last show has made already.
    InterfacePtr<ITextSelectionValues> values(fApp->ApplicationObject());
    if (!values || fDocument->GetSelectionKind() == ITextSelection::Kind::kNothing) return std::nullopt;
    std::int32_t first = 0;
    // There is room for one value, but the count returned tells whether there are more, which is
    // all that is needed here.
    const std::int32_t count = values->GatherDistinctValues(InfoOf(setting).attributeClass, &first, 1);
    if (count > 1) return std::nullopt;
    // A style that leaves the setting unset carries no value.
    return std::make_optional(count == 1 ? std::optional<std::int32_t>(first) : std::nullopt);
}

// Brings the box to the number the story took after an entry, which may differ from the one typed.
// A dialog waiting for OK is left alone, because its box holds what OK will apply. Mixed and unset
// values leave the box as it is.
void KeepSession::ShowStoredNumber(const ControlName& control, IDtUnknown* widget) {
    if (!control.setting || AwaitsOk()) return;
    const auto common = CommonValue(*control.setting);
    if (!common || !*common) return;
    InterfacePtr<ITextValue> text(widget);
    const DtString stored = FormatNumber(**common);
    // Quietly: this shows the story, it is no edit of the box.
    if (text && text->GetText() != stored) text->SetText(stored, kTrue16, kFalse16);
}

// OK and Cancel go to Finish, since they end the dialog, and Preview goes to SetPreview, since it
// is no edit of its own. Every other control is clicked, recorded and reported here.
SessionResult KeepSession::Click(std::string_view name) {
    if (name == "ok" || name == "kOKButtonWidgetID") return Finish(true);
    if (name == "cancel" || name == "kCancelButtonWidgetID") return Finish(false);
    Reached reached = Reach(name, "click");
    if (!reached.refusal.console.empty()) return SessionResult::Refused(reached.refusal);
    if (reached.name->widgetID == kPreviewButtonWidgetID)
        return SetPreview(!CheckedState(reached.widget).value_or(false));
    // Read before the click: afterwards a radio button is on either way, and an unchanged story
    // could not be explained.
    const bool wasOn = CheckedState(reached.widget).value_or(false);
    const std::uint64_t from = BeginEdit();
    if (!ClickControl(reached.widget)) {
        return SessionResult::Refused(
            {"'" + std::string(name) + "' takes no click", Labelled(name) + " takes no click"});
    }
    Recorded({CommandLabel({"click", name}), "the click on " + Labelled(name)}, from);
    SessionResult result = Reported(from);
    if (!result.changes.Empty() || !result.reason.empty()) return result;
    if (reached.name->kind == ControlKind::kRadioButton && wasOn) {
        result.Because({"'" + std::string(name) + "' is on already", Labelled(name) + " is on already"});
    } else {
        result.Because(Words::Alike("the panel applied nothing"));
    }
    return result;
}

// Makes the selected paragraphs follow their style again in one setting. It works on the story
// itself and not through a widget, so no view needs to be open, and it checks the selection and
// the lock for itself. It is refused for a selected style, since a style has its own way to leave
// a setting unset.
SessionResult KeepSession::Reset(std::string_view name) {
    if (auto refused = RefuseWhileDialog("reset", "a reset")) return *refused;
    const ControlName* control = FindControl(name);
    if (!control || !control->setting) {
        return SessionResult::Refused(
            {"no control '" + std::string(name) + "' shows a setting; the controls: " + ControlList(),
             Labelled(name) + " shows no setting"});
    }
    if (Words hint = SelectionHintWords(); !hint.console.empty()) return SessionResult::Refused(std::move(hint));
    if (fDocument->GetSelectedStyle() >= 0) {
        const std::string style = " a style leaves a setting to its base with an empty box or ";
        return SessionResult::Refused({"`reset` takes back paragraphs' own settings;" + style + "\"(Ignore)\"",
                                       "a reset takes back paragraphs' own settings;" + style + Quoted("(Ignore)")});
    }
    Story& story = fDocument->GetStory();
    if (story.IsLocked()) return SessionResult::Refused(LockedWords());
    const KeepSettingInfo& info = InfoOf(*control->setting);
    const std::string label(SettingLabel(*control->setting));
    const std::uint64_t from = BeginEdit();
    for (const ParagraphRange& range : fDocument->GetSelectedRanges()) {
        story.ResetParagraphs(info.attributeClass, range.first, range.count);
    }
    // An unchanged revision means that no selected paragraph set this itself. No step is recorded
    // then.
    if (Revision() == from) {
        SessionResult result;
        const std::string follow = "the selected paragraphs follow their style in ";
        result.Because({follow + label + " already", follow + Labelled(name) + " already"});
        return result;
    }
    Recorded({CommandLabel({"reset", name}), "the reset of " + Labelled(name) + " to the style"}, from);
    // The paragraphs that set the setting themselves are those whose rows the journal
    // wrote and that held it set.
    std::vector<ParagraphRange> owning;
    // Joins a range to the one before it where they touch: rows 4 and 5 followed by a run of 3
    // from row 6 become one range of 5 from index 4, told as paragraphs 5 to 9.
    auto own = [&](KeepColumns::Row first, KeepColumns::Row count) {
        const auto index = static_cast<std::int32_t>(first);
        if (!owning.empty() && owning.back().first + owning.back().count == index) {
            owning.back().count += static_cast<std::int32_t>(count);
        } else {
            owning.push_back({index, static_cast<std::int32_t>(count)});
        }
    };
    // Can be dereferenced because BeginEdit had the journal keep its entries from this revision
    // on.
    const auto written = story.Journal().Since(from);
    for (const JournalEntry& entry : *written) {
        // A uniform entry has one earlier value for all its rows, so they count together or not at
        // all; where that value is absent, the rows had left the setting to the style. Other
        // entries are asked row by row.
        if (entry.uniform) {
            if (entry.uniformValue) own(entry.first, entry.count);
            continue;
        }
        for (KeepColumns::Row row = entry.first; row < entry.first + entry.count; ++row) {
            if (entry.Before(row)) own(row, 1);
        }
    }
    // ParagraphRanges takes ranges in ascending order, while the entries come in the order they
    // were written, which follows the selection.
    std::sort(owning.begin(), owning.end(),
              [](const ParagraphRange& a, const ParagraphRange& b) { return a.first < b.first; });
    const auto styles = story.ParagraphColumns().Styles();
    const bool anyWithoutStyle = std::any_of(owning.begin(), owning.end(), [&](const ParagraphRange& range) {
        const auto rows = styles.subspan(static_cast<std::size_t>(range.first), static_cast<std::size_t>(range.count));
        // Style code 0 stands for a paragraph of no style, which has no style to follow, so the
        // result notes where its value comes from.
        return std::find(rows.begin(), rows.end(), KeepColumns::StyleCode{0}) != rows.end();
    });
    // An open panel shows what the selection holds now.
    ShowSelectionAgain();
    SessionResult result = Reported(from);
    const std::string paragraphs = ParagraphRanges(owning) + ": ";
    result.Did(
        {paragraphs + label + " follows the style again.", paragraphs + Labelled(name) + " follows the style again."});
    if (anyWithoutStyle) result.Note(Words::Alike("a paragraph of no style takes the setting's default"));
    return result;
}

// While the dialog is open, what it wrote is no step yet: the history saw the story last as
// the dialog found it.
Words KeepSession::StepToUndo() {
    // The history is asked at the revision where it last stood. With the revision the dialog's own
    // writes have reached, it would take them for writes it was not told of and drop its steps.
    // Empty words mean there is nothing to undo.
    const EditHistory::Step* step =
        fHistory.NextUndo(fDialogFrom.value_or(Revision()), fDocument->GetStory().Journal().OldestKnown());
    return step ? step->label : Words();
}

Words KeepSession::StepToRedo() {
    // Asks at the dialog's mark for the same reason as StepToUndo.
    const EditHistory::Step* step =
        fHistory.NextRedo(fDialogFrom.value_or(Revision()), fDocument->GetStory().Journal().OldestKnown());
    return step ? step->label : Words();
}

SessionResult KeepSession::Undo() { return StepAgain(true); }

SessionResult KeepSession::Redo() { return StepAgain(false); }

// Undo and redo are one act: the writes of a step are taken back by new writes, and the history
// turns the step round for the other list. Undoing a step that ends at revision 7 with writes that
// reach 9 leaves (7, 9] to redo.
SessionResult KeepSession::StepAgain(bool undo) {
    const char* command = undo ? "undo" : "redo";
    if (auto refused = RefuseWhileDialog(command, undo ? "Undo" : "Redo")) return *refused;
    Story& story = fDocument->GetStory();
    if (story.IsLocked()) return SessionResult::Refused(LockedWords());
    const std::uint64_t from = BeginEdit();
    const std::uint64_t oldest = story.Journal().OldestKnown();
    const EditHistory::Step* step = undo ? fHistory.NextUndo(from, oldest) : fHistory.NextRedo(from, oldest);
    if (!step) {
        SessionResult result;
        result.Because(Words::Alike(undo ? "nothing to undo" : "nothing to redo"));
        return result;
    }
    // Copied, because Undone and Redone move the step out of its list, after which `step` points
    // at nothing usable.
    const Words label = step->label;
    story.TakeBack(step->from, step->to);
    // The history must hear of the new revision before it is asked again, or it would find the
    // story moved on and drop its steps.
    if (undo) {
        fHistory.Undone(Revision());
    } else {
        fHistory.Redone(Revision());
    }
    // An open panel shows the settings as they are again.
    ShowSelectionAgain();
    SessionResult result = Reported(from);
    const std::string did = undo ? "Undid " : "Redid ";
    result.Did({did + label.console + ".", did + label.person + "."});
    return result;
}

// Types into an edit box and then explains the outcome: what changed, that the story stored
// another number than the one typed, or why nothing changed. An entry the box refuses is not
// recorded and is told with the box's own reason.
SessionResult KeepSession::Type(std::string_view name, std::string_view text) {
    Reached reached = Reach(name, "type");
    if (!reached.refusal.console.empty()) return SessionResult::Refused(reached.refusal);
    const std::uint64_t from = BeginEdit();
    const DtString typed = DtString::FromUTF8(std::string(text));
    const EntryResult entry = TypeText(reached.widget, typed);
    if (!entry.accepted) {
        const std::string why = entry.refusal.IsEmpty() ? std::string() : ": " + entry.refusal.ToUTF8();
        return SessionResult::Refused({"'" + std::string(name) + "' refused \"" + std::string(text) + "\"" + why,
                                       Labelled(name) + " refused " + Quoted(text) + why});
    }
    Recorded({CommandLabel({"type", name, text}),
              text.empty() ? "emptying " + Labelled(name) : "typing " + Quoted(text) + " into " + Labelled(name)},
             from);
    SessionResult result = Reported(from);
    // Reach lets typing through to edit boxes alone, and each edit box in the table of controls
    // has a setting, so this can be dereferenced.
    const KeepSetting setting = *reached.name->setting;
    const ParsedNumber number = ParseNumber(typed);
    const auto common = CommonValue(setting);
    if (!result.changes.Empty()) {
        // Compares what was typed with what the story holds now, so a number that was stored
        // differently, such as a fraction, is pointed out instead of changing silently.
        if (number.state == INumericValue::kValidNumber && common && *common && number.value != **common) {
            const std::string stored = " is stored as " + std::to_string(**common);
            result.Note({"the box takes whole lines: \"" + std::string(text) + "\"" + stored,
                         Labelled(name) + " takes whole lines: " + Quoted(text) + stored});
        }
    } else if (result.reason.empty()) {
        const std::string label(SettingLabel(setting));
        // An empty box means "unset", which a style can hold and a paragraph cannot, so the two
        // get different explanations.
        if (number.state == INumericValue::kNoNumber) {
            const std::string leaves = "the style leaves ";
            result.Because(fDocument->GetSelectedStyle() >= 0
                               ? Words{leaves + label + " unset already", leaves + Labelled(name) + " unset already"}
                               : Words::Alike("an empty box applies nothing: every paragraph carries a number of lines "
                                              "(only a style's setting can be left unset)"));
        } else if (common && *common && static_cast<std::int32_t>(number.value) == **common) {
            const std::string already = " is " + std::to_string(**common) + " already";
            result.Because({label + already, Labelled(name) + already});
        } else {
            result.Because(Words::Alike("the panel applied nothing"));
        }
    }
    // Last, so that the messages above are made from the typed text, and then the box is put
    // right.
    ShowStoredNumber(*reached.name, reached.widget);
    return result;
}

// Finds the entry by its translated text, its English text, or the name of a start position, and
// by its number only where no text matched. The matching ignores case.
SessionResult KeepSession::Pick(std::string_view name, std::string_view wanted) {
    Reached reached = Reach(name, "pick");
    if (!reached.refusal.console.empty()) return SessionResult::Refused(reached.refusal);
    InterfacePtr<IStringList> list(reached.widget);
    InterfacePtr<IDropDownSelection> selection(reached.widget);
    if (!list || !selection) {
        return SessionResult::Refused(
            {"'" + std::string(name) + "' lists no entries", Labelled(name) + " lists no entries"});
    }
    const std::string folded = FoldCase(wanted);
    const auto position = StartPositionFromName(folded);
    std::int32_t index = -1;
    std::string entries;
    // Goes through the whole list even after a match, because the same loop collects the entries
    // for the refusal. The test of `index` keeps the first match.
    for (std::int32_t i = 0; i < list->CountStrings(); ++i) {
        const std::string english = list->GetString(i).ToUTF8();
        const std::string shown = Translate(list->GetString(i)).ToUTF8();
        if (index < 0 && (FoldCase(shown) == folded || FoldCase(english) == folded ||
                          (position && english == StartPositionText(*position)))) {
            index = i;
        }
        entries += (i > 0 ? ", " : "") + std::to_string(i + 1) + " " + Quoted(shown);
    }
    if (const auto number = ParseNumber(wanted);
        index < 0 && number && *number >= 1 && *number <= list->CountStrings()) {
        index = *number - 1;
    }
    if (index < 0) {
        return SessionResult::Refused(
            {"'" + std::string(name) + "' has no entry '" + std::string(wanted) + "'; its entries: " + entries,
             Labelled(name) + " has no entry " + Quoted(wanted)});
    }
    // Read before the pick, to tell afterwards whether the entry was the one shown already.
    const std::int32_t shownBefore = selection->GetSelectedIndex();
    const std::uint64_t from = BeginEdit();
    if (!PickEntry(reached.widget, index)) {
        return SessionResult::Refused({"'" + std::string(name) + "' takes no pick", Labelled(name) + " takes no pick"});
    }
    const std::string shown = Translate(list->GetString(index)).ToUTF8();
    Recorded({CommandLabel({"pick", name, wanted}), "picking " + Quoted(shown) + " in " + Labelled(name)}, from);
    SessionResult result = Reported(from);
    if (!result.changes.Empty() || !result.reason.empty()) return result;
    const std::string english = list->GetString(index).ToUTF8();
    // Compares the entry's English text with that of each start position from 0 to the setting's
    // maximum. An entry that matches none stands for leaving the setting unset, and needs its own
    // explanation when nothing changed.
    bool standsForPosition = false;
    for (std::int32_t value = 0; value <= InfoOf(KeepSetting::kStart).maximum; ++value) {
        standsForPosition = standsForPosition || StartPositionText(value) == english;
    }
    if (index == shownBefore) {
        result.Because(Words::Alike(Quoted(shown) + " is the entry shown already: picking it again applies nothing"));
    } else if (!standsForPosition) {
        result.Because(
            {"the style leaves start unset already", "the style leaves " + Labelled(name) + " unset already"});
    } else {
        result.Because(Words::Alike(
            "the drop-down applies an entry only when it differs from the value it showed or applied last"));
    }
    return result;
}

// Brings Preview to the wanted state and clicks only where it differs, so asking twice does no
// harm. What the click writes is reported but not recorded as a step, since it belongs to the
// dialog until OK or Cancel.
SessionResult KeepSession::SetPreview(bool on) {
    if (fViewKind != ViewKind::kDialog)
        return SessionResult::Refused({"Preview is part of the dialog; `open dialog` first",
                                       "Preview is part of the dialog; open the dialog first"});
    Reached reached = Reach("preview", "click");
    if (!reached.refusal.console.empty()) return SessionResult::Refused(reached.refusal);
    const std::uint64_t from = BeginEdit();
    if (CheckedState(reached.widget).value_or(false) != on && !ClickControl(reached.widget)) {
        return SessionResult::Refused(Words::Alike("the Preview check box takes no click"));
    }
    SessionResult result;
    // Taken from ChangesSince and not from Reported, which would add that the dialog waits for OK
    // whenever Preview goes off.
    result.changes = ChangesSince(from).value_or(ChangeReport{});
    result.Did(Words::Alike(on ? "Preview is on." : "Preview is off."));
    return result;
}

// Ends the dialog by its OK or Cancel button. A locked story refuses OK but not Cancel, so the
// dialog can still be left.
SessionResult KeepSession::Finish(bool ok) {
    const char* button = ok ? "ok" : "cancel";
    if (fViewKind != ViewKind::kDialog)
        return SessionResult::Refused(
            {std::string("'") + button + "' needs the dialog open", Labelled(button) + " needs the dialog open"});
    if (ok && fDocument->GetStory().IsLocked()) {
        const std::string locked = "the story is locked, so OK would apply nothing; ";
        return SessionResult::Refused({locked + "'cancel' closes the dialog", locked + "Cancel closes the dialog"});
    }
    Reached reached = Reach(button, "click");
    if (!reached.refusal.console.empty()) return SessionResult::Refused(reached.refusal);
    const bool nothingSelected = fDocument->GetSelectionKind() == ITextSelection::Kind::kNothing;
    // Two starting points for the report. With a dialog opened at 10 whose Preview wrote up to 12,
    // OK tells the changes since 10, while Cancel tells those since 12, which are what it
    // restored.
    const std::uint64_t opened = fDialogFrom.value_or(Revision());
    const std::uint64_t from = BeginEdit();
    try {
        if (!ClickControl(reached.widget)) {
            return SessionResult::Refused(
                {std::string("'") + button + "' takes no click", Labelled(button) + " takes no click"});
        }
        // The button normally hides the dialog, and this notices it. The CloseView after it covers
        // a dialog that is still showing, and does nothing otherwise.
        NoticeClosedDialog();
        CloseView();
    } catch (const std::bad_alloc&) {
        // The dialog ends whatever ran out inside it: the view goes too, and what the dialog
        // wrote since it opened is taken back.
        CloseView();
        // The mark is still set here with no dialog open, which is how MemoryRanOut recognises
        // that everything since the opening has to go back.
        throw;
    }
    // Comes after the view is closed, so that whatever the closing wrote falls inside the dialog's
    // range.
    EndDialog(ok);
    if (ok && nothingSelected)
        return SessionResult::Done(Words::Alike("Closed the dialog; nothing is selected, so nothing was applied."));
    SessionResult result;
    // OK tells everything the dialog applied, also what Preview applied before it.
    result.changes = ChangesSince(ok ? opened : from).value_or(ChangeReport{});
    if (ok) {
        result.Did(Words::Alike("Applied the dialog's settings and closed it."));
        if (result.changes.Empty()) result.Because(Words::Alike("the dialog's settings are the story's already"));
    } else {
        result.Did(Words::Alike(result.changes.Empty() ? "Closed the dialog; there was nothing to restore."
                                                       : "Restored the story and closed the dialog."));
    }
    return result;
}

// Switches the locale with no view open and then opens the same kind again, so that the view is
// built in the new one. An open dialog ends as if not applied, and the new one gets its own mark.
// If reopening is refused, that refusal is returned although the locale has changed.
SessionResult KeepSession::SetLocale(std::string_view text) {
    const auto locale = ParseLocale(text);
    if (!locale) {
        return SessionResult::Refused({"no locale '" + std::string(text) + "': use 1 to 13 or a language name",
                                       "there is no locale " + Quoted(text)});
    }
    const ViewKind open = fViewKind;
    CloseView();
    EndDialog(false);
    fApp->SetLocale(*locale);
    if (open != ViewKind::kNone) {
        if (SessionResult reopened = OpenView(open); reopened.refused) return reopened;
    }
    SessionResult result = SessionResult::Done(
        {"Locale " + DescribeLocale(fApp->Locale()) + ".", "Switched to " + PersonLocaleName(fApp->Locale()) + "."});
    // Tables that could not be registered for the new locale leave their texts untranslated.
    for (const std::string& problem : fApp->Strings().Problems()) result.Note(Words::Alike(problem));
    // The plug-in's string tables translate the drop-down's entries alone.
    const auto& locales = KnownLocales();
    // The note is given only for a known locale with a language other than English; in the others
    // there is no mix of languages to explain.
    if (std::any_of(locales.begin(), locales.end(), [&](const LocaleInfo& known) {
            return known.code == fApp->Locale() && !known.language.empty() && known.language != "English";
        })) {
        result.Note(
            {"the start paragraph entries are translated; the other texts stay in English",
             "only the entries of " + Labelled("start-para") + " are translated; the other texts stay in English"});
    }
    return result;
}

// Writes the story to `to`, or to its own file where none is given. `anyway` lifts the refusals
// for a file changed on disk, read-only or linked, but not the size limit. The session's state
// changes only after the file is written.
SessionResult KeepSession::Save(const std::optional<FilePath>& to, bool anyway) {
    if (auto refused = RefuseWhileDialog("save", "Save")) return *refused;
    if (to && to->empty()) {
        return SessionResult::Refused({"'save' needs a file name, and \"\" names none", "Save needs a file name"});
    }
    const FilePath file = to.value_or(fStoryFile.value_or(FilePath()));
    if (file.empty()) {
        return SessionResult::Refused(
            {"the sample story has no file: 'save FILE'", "the sample story has no file to save to"});
    }
    // Compares the paths as text, without asking the file system: "a/../b" and "b" are the same
    // file here, while two links to one file are not.
    const bool ownFile = fStoryFile && file.lexically_normal() == fStoryFile->lexically_normal();
    SaveRules rules;
    // The limit for opening holds for saving too, so the session does not write a file that it
    // would then refuse to read.
    rules.maxBytes = fLimits.bytes;
    rules.limit = "the most that " + fLimits.taker + " opens";
    // The identity from the last reading or saving lets the writer notice that the file has
    // changed since. It says nothing about another file, so it is left out there.
    if (ownFile) rules.opened = fStoryIdentity;
    rules.refuseChanged = !anyway;
    rules.refuseReadOnlyOrLinked = !anyway;
    Replacement saved;
    try {
        StoryHead head = HeadOf(*fDocument);
        // The document does not hold the geometry. The session kept it from the loaded story, and
        // without this line the saved file would lose it.
        head.geometry = fGeometry;
        saved = SaveStoryDocument(file, head, fDocument->GetStory().Contents(), rules, fOpened.get());
    } catch (const StoryError& error) {
        return SessionResult::Refused(Words::Alike(error.what()));
    } catch (const SaveRefusal& refusal) {
        using Kind = SaveRefusal::Kind;
        SessionResult result = SessionResult::Refused(Words::Alike(refusal.what()));
        // These are the refusals that `anyway` lifts, so the caller can offer to save regardless.
        // Reading the file again helps only where it changed on disk.
        result.canSaveAnyway = refusal.GetKind() == Kind::kChangedOnDisk || refusal.GetKind() == Kind::kReadOnly ||
                               refusal.GetKind() == Kind::kOtherNames;
        result.canReload = refusal.GetKind() == Kind::kChangedOnDisk;
        return result;
    }
    // A story saved under another name belongs to that file from now on: later saves and reloads
    // use it. The new identity and saved revision go with it, and the story counts as having no
    // unsaved changes.
    fStoryFile = file;
    fStoryIdentity = saved.saved;
    fSavedRevision = Revision();
    fUnsaved = {fSavedRevision, false};
    SessionResult result = SessionResult::Done(Words::Alike("Saved the story to " + file.string() + "."));
    for (const auto& leftover : saved.removedLeftovers) result.Note(Words::Alike(RemovedLeftoverNote(leftover)));
    return result;
}

// Reads the file completely before it touches the session, so a file that cannot be read leaves
// the story, its edits and the open panel as they are.
SessionResult KeepSession::Reload() {
    if (auto refused = RefuseWhileDialog("reload", "Reload")) return *refused;
    if (!fStoryFile) return SessionResult::Refused(Words::Alike("the sample story has no file to read again"));
    FileIdentity identity;
    std::unique_ptr<OpenedStory> opened;
    try {
        opened = std::make_unique<OpenedStory>(ReadStory(*fStoryFile, identity));
    } catch (const SessionError& error) {
        return SessionResult::Refused(Words::Alike(error.what()));
    }
    // Asked before TakeStory, which replaces the document and its saved revision and so would make
    // the answer false.
    const bool dropped = HasUnsavedChanges();
    const ViewKind open = fViewKind;
    // The view goes before the document it shows is replaced. It can only be a panel, since a
    // dialog was refused above, so EndDialog is not needed.
    CloseView();
    TakeStory(std::move(opened->story));
    fOpened = std::move(opened);
    fStoryIdentity = identity;
    SessionResult result = SessionResult::Done(Words::Alike(
        "Read " + fStoryFile->string() + " again: " + std::to_string(fDocument->GetStory().CountParagraphs()) +
        " paragraphs; the first is selected."));
    if (dropped) result.Note(Words::Alike("the unsaved changes were dropped"));
    if (open != ViewKind::kNone) {
        // The story has been read by now, so a panel that will not open again is told as a note
        // and does not turn the result into a refusal.
        if (SessionResult reopened = OpenView(open); reopened.refused) {
            result.Note({reopened.reason, reopened.forPerson.reason});
        }
    }
    return result;
}

}  // namespace vellix
