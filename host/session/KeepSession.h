// One person's work with the Keep Options panel or dialog: Vellix with its plug-ins, a
// story, the view open on its selection, and the edits. Every operation answers with a
// SessionResult (what changed in the story, or why nothing was applied or why it was
// refused) and prints nothing, so that the console and the browser front end drive the
// same session and tell the same things.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/Application.h"
#include "io/FilePath.h"
#include "session/ChangeReport.h"
#include "session/ControlNames.h"
#include "session/EditHistory.h"
#include "session/SessionResult.h"
#include "session/ViewCreators.h"
#include "stories/StoryData.h"
#include "stories/StoryFile.h"
#include "text/Document.h"
#include "vx/InterfacePtr.h"
#include "vx/scrivel/IScrivelViews.h"

namespace vellix {

struct OpenedStory;

// The session could not be started; the message says what and why.
class SessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a front end takes of a story: a file of more bytes or a story of more paragraphs is
// not opened, and a save that would write more bytes is refused before the file is touched.
struct StoryLimits {
    std::uint64_t bytes = kMaxStoryFileSize;
    std::int32_t paragraphs = std::numeric_limits<std::int32_t>::max();
    std::string taker = "vellix";  // whose limits they are, as in "vellix serve takes at most"
};

struct SessionOptions {
    FilePath plugInFolder;
    std::optional<FilePath> storyFile;  // the sample story when absent
    std::optional<LocaleCode> locale;
};

// The name that the Keep Options plug-in's version record gives it.
inline constexpr std::string_view kKeepOptionsPlugInName = "Corvalle";

class KeepSession {
public:
    // Loads the plug-ins and the story, and selects the story's first paragraph; throws
    // SessionError when the story or the Keep Options plug-in cannot be loaded. The panel
    // and the dialog are those whose creator records name views of that plug-in.
    explicit KeepSession(const SessionOptions& options, const StoryLimits& limits = {});
    ~KeepSession();
    KeepSession(const KeepSession&) = delete;
    KeepSession& operator=(const KeepSession&) = delete;

    // The plug-in libraries that were refused while the others loaded, and the string
    // tables that could not be registered, one line each.
    const std::vector<std::string>& PlugInRefusals() const { return fRefusals; }
    // What the story's file holds that Vellix shows otherwise, one line each kind.
    std::vector<std::string> StoryNotes() const;

    SessionResult Open(ViewKind kind);
    // The dialog closes as Cancel closes it.
    SessionResult Close();
    // "3", "2-4", "1,5-6", "all" or "none"; paragraphs count from 1.
    SessionResult Select(std::string_view paragraphs);
    // By name (any case) or by number from 1.
    SessionResult SelectStyle(std::string_view style);
    // Selects the next paragraph after the first selected one (before it, `backward`) whose
    // text holds `text` in any case, going on round the story's end; a number, alone or
    // after ¶ or #, selects the paragraph of that number.
    SessionResult Find(std::string_view text, bool backward = false);
    SessionResult SetLocked(bool locked);

    // The edits of a control named as ControlNames() names it.
    SessionResult Click(std::string_view control);
    SessionResult Type(std::string_view control, std::string_view text);
    // The entry by its position from 1, by its shown or English text (any case), or by the
    // story file's name of the start position ("next-odd-page").
    SessionResult Pick(std::string_view control, std::string_view entry);
    SessionResult SetPreview(bool on);
    // Takes back the selected paragraphs' own setting of the control, so that they follow
    // their style in it again; no view need be open.
    SessionResult Reset(std::string_view control);
    // OK or Cancel of the dialog.
    SessionResult Finish(bool ok);
    // Takes back the last step, or does again the last step taken back: each edit outside the
    // dialog is a step, and so is the dialog's OK with all that Preview wrote before it; a
    // Cancel leaves none. A new step drops the steps to redo. Refused while the story is
    // locked or the dialog is open.
    SessionResult Undo();
    SessionResult Redo();
    // What Undo would take back and Redo do again (“type with-next 2”, typing “2” into
    // “Keep with Next”), or empty for none.
    Words StepToUndo();
    Words StepToRedo();

    // A locale code or a language name; an open view opens again in the new locale.
    SessionResult SetLocale(std::string_view locale);
    // To the story's file, or to `file`, which becomes the story's file. The story's own
    // file is refused when its name now leads to another file; unless `anyway`, also when
    // someone changed it since it was read or saved, and when it is read-only or has other
    // names (hard links). Any file is refused when the story would pass the reader's limits.
    SessionResult Save(const std::optional<FilePath>& file, bool anyway = false);
    // Reads the story's file again, as it is now on disk; the unsaved changes are dropped.
    SessionResult Reload();

    // Memory running out in an operation (a std::bad_alloc) is told truthfully: a front end
    // takes the revision when an operation starts, and when memory ran out on the way hands it
    // to MemoryRanOut, which says that nothing changed, or that the edit was applied though
    // its report could not be made, or takes back what an edit cut short had written.
    std::uint64_t StartOperation();
    // `what` names the operation, as "type".
    SessionResult MemoryRanOut(std::uint64_t from, std::string_view what);

    ViewKind OpenViewKind() const { return fViewKind; }
    // The root widget of the open view, null when none is open; valid while it is open.
    IDtUnknown* OpenView() const { return fView.get(); }
    DtString Translate(const DtString& text) const;
    Application& App() { return *fApp; }
    Document& CurrentDocument() { return *fDocument; }
    // Grows each time the session takes a story (once loaded, and at every reload), so that
    // what was made from a story can be known to be of the one held now.
    std::uint64_t StoryGeneration() const { return fStoryGeneration; }
    const std::optional<GeometryData>& Geometry() const { return fGeometry; }
    const std::optional<FilePath>& StoryFile() const { return fStoryFile; }
    // The keep settings or the lock differ from the story's file (or the sample as loaded):
    // the story is not at the revision it was saved at, nor do the edits since then cancel
    // out, as an undo back to it does.
    bool HasUnsavedChanges();
    // The story's revision, which grows with every write to it, also those of an undo; and
    // what changed from an earlier revision until now, in the paragraphs' settings in effect
    // and in the styles' settings: none where the journal no longer holds all the writes
    // since then. This is what a front end that keeps a copy of the story asks, to learn
    // what to tell again. Revisions count within one story: a story taken anew (a reload, a
    // new StoryGeneration) starts them again.
    std::uint64_t Revision() const { return fDocument->GetStory().GetRevision(); }
    std::optional<ChangeReport> ChangesSince(std::uint64_t revision);
    // "nothing selected; `select` paragraphs first" when nothing is, else empty.
    std::string SelectionHint() const;
    Words SelectionHintWords() const;

private:
    struct Reached {
        const ControlName* name = nullptr;
        IDtUnknown* widget = nullptr;
        Words refusal;  // empty when reached
    };
    // The named control of the open view, if it is of one of the kinds that `action` takes
    // and enabled.
    Reached Reach(std::string_view control, std::string_view action);
    // The control's widget in the open view; null when the view has none.
    IDtUnknown* WidgetOf(const ControlName& control);
    Words DisabledReason(const ControlName& control);
    Words KeepTogetherReason();
    static Words LockedWords();
    bool AwaitsOk();
    // The value every selected item holds for the setting; none when they differ.
    std::optional<std::optional<std::int32_t>> CommonValue(KeepSetting setting);
    // An edit box shows the number its setting stores, as it would after showing the story.
    void ShowStoredNumber(const ControlName& control, IDtUnknown* widget);
    // The revision before an operation that may write: the journal keeps what is written
    // from here on (from the dialog's opening, while it is open) until the next one.
    std::uint64_t BeginEdit();
    // What was written since `from`, and while the dialog waits for OK, why nothing was.
    SessionResult Reported(std::uint64_t from);
    // An edit outside the dialog that wrote since `from` is a step.
    void Recorded(Words label, std::uint64_t from);
    // The dialog closed, having applied its settings or not; what it wrote since it opened
    // is then one step, or taken back.
    void EndDialog(bool applied);
    // The selection is the same, but what it holds or what may be done with it changed.
    void ShowSelectionAgain();
    SessionResult StepAgain(bool undo);
    // The dialog is modal: while it is open, nothing but its own controls changes what it
    // edits or what the story holds, so that Cancel restores exactly what Preview wrote.
    // `action` names the command for a person: "selecting paragraphs".
    std::optional<SessionResult> RefuseWhileDialog(std::string_view command, std::string_view action) const;
    // The first creator record of the plug-in that names panel views, and the first that
    // names dialog views.
    void FindKeepOptionsViews(PluginID plugIn);
    SessionResult OpenView(ViewKind kind);
    void CloseView();
    // After a button of the dialog closed it, let go of the view too.
    void NoticeClosedDialog();
    // The story's file, a story file or an OpenDocument text, as the limits let it be read;
    // throws SessionError.
    OpenedStory ReadStory(const FilePath& file, FileIdentity& identity) const;
    // The story becomes the document, its first paragraph selected.
    void TakeStory(StoryData&& story);

    std::unique_ptr<Application> fApp;
    std::vector<std::string> fRefusals;  // of the plug-in libraries, as loading gave them
    std::unique_ptr<Document> fDocument;
    std::uint64_t fStoryGeneration = 0;
    std::optional<FilePath> fStoryFile;
    // What an operation finds when it starts, beside the story's revision.
    struct Started {
        ViewKind view = ViewKind::kNone;
        std::uint64_t selections = 0;
        LocaleCode locale = 0;
    };
    Started fStarted;
    bool fEditApplied = false;                   // the operation that runs made its edit; what follows only reports it
    std::optional<FileIdentity> fStoryIdentity;  // the story's file as it was read or saved last
    StoryLimits fLimits;
    std::unique_ptr<OpenedStory> fOpened;  // the story's file as opened; null for the sample
    std::optional<GeometryData> fGeometry;
    InterfacePtr<IScrivelViews> fViews;
    ClassID fPanelCreator = 0;  // 0 when the plug-in publishes no panel
    ClassID fDialogCreator = 0;
    InterfacePtr<IDtUnknown> fView;
    ViewKind fViewKind = ViewKind::kNone;
    EditHistory fHistory;
    std::optional<std::uint64_t> fDialogFrom;  // the revision when the dialog opened, while it is open
    std::uint64_t fSavedRevision = 0;          // what the story's file holds
    std::pair<std::uint64_t, bool> fUnsaved;   // whether the story differs from it, at a revision
};

}  // namespace vellix
