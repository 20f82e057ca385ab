/*
 * Runs a dialog on its own root widget and keeps the settings being edited apart from the story.
 * Start copies the selected items into an Edit and points the attribute panel at that copy, so the
 * controls change the copy and each edit comes back through PendingEdited. The copy reaches the
 * story through WritePending, on OK or while Preview is on, and TakeBack returns the story to the
 * mark made at opening. A non-null fEdit means the dialog is open, and every way of closing it
 * goes through End, which differs only in what happens to the story.
 */
#include "scrivel/DialogViewController.h"

#include "scrivel/ScrivelPlugIn.h"
#include "scrivel/WidgetTree.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IHookContent.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"

namespace scrivel {
namespace {
InterfacePtr<ISubject> WidgetSubject(IPanelChildren& widgets, WidgetID widget) {
    return InterfacePtr<ISubject>(widgets.FindWidget(widget));
}

// A null subject is accepted, so a dialog without one of the widgets still runs. Nothing guards
// against adding the observer twice; Open does so by returning early while fEdit is set.
void Attach(ISubject* subject, IObserver& observer, InterfaceID protocol) {
    if (subject) subject->AddObserver(&observer, protocol, kObserverIID);
}

// Letting go of the subject as well makes a second call do nothing.
void Detach(InterfacePtr<ISubject>& subject, IObserver& observer, InterfaceID protocol) {
    if (subject) subject->RemoveObserver(&observer, protocol, kObserverIID);
    subject.reset();
}
}  // namespace

DialogViewController::Listener::Listener(IDtUnknown* owner, DialogViewController& dialog)
    : CObserver(owner, kObserverIID), fDialog(dialog) {}

void DialogViewController::Listener::HandleChange(const MessageID& change, ISubject* subject,
                                                  const InterfaceID& protocol, void*) {
    fDialog.HandleChange(change, subject, protocol);
}

// The story mark is made before the dialog writes anything, so it is the state that TakeBack
// returns to. The target works on the interfaces of `pending`, not on the real selection, so
// `pending` must exist before it and outlive it.
DialogViewController::Edit::Edit(ITextSelection& selection, ITextSelectionValues& values, ITextMarks& marks,
                                 IDtUnknown* application, std::function<void()> edited)
    : storyMark(marks.MarkStory()),
      selectionMark(marks.MarkSelection()),
      pending(selection, values),
      target(pending.AsSelection(), application, {}, &pending.AsValues()) {
    target.OnEdited(std::move(edited));
}

DialogViewController::DialogViewController(IDtUnknown* owner) : DialogController(owner), fListener(owner, *this) {}

// A destructor lets nothing escape: the story is written before the selection's other
// observers are told, and only that telling can fail here.
DialogViewController::~DialogViewController() {
    try {
        End(Ending::kRestore);
    } catch (...) {
    }
}

bool16 DialogViewController::Open() {
    // Opening an open dialog succeeds without a new copy, which would discard the pending edits.
    if (fEdit) return kTrue16;
    std::string error;
    if (Start(error)) return kTrue16;
    OpenFailed(error);
    return kFalse16;
}

// Each check that returns false comes before fEdit is set, so a refused opening leaves the dialog
// closed with nothing to undo.
bool DialogViewController::Start(std::string& error) {
    InterfacePtr<ITextSelection> selection(gApplication);
    InterfacePtr<ITextSelectionValues> values(gApplication);
    InterfacePtr<ITextMarks> marks(gApplication);
    InterfacePtr<IControlView> view(this);
    if (!selection || !values || !marks || !view) {
        error = "the dialog needs Vellix's text selection, its values and its marks, and a view of its own";
        return false;
    }
    auto panel = InterfacePtr<IAttributePanel>::Adopt(QueryTreeFor(GetOwner(), kAttributePanelIID));
    if (!panel) {
        error = "the dialog has no attribute panel (kAttributePanelIID) for its controls";
        return false;
    }
    // The content must be there before its controls' attributes are copied.
    InterfacePtr<IHookContent> content(panel.get());
    if (content && !content->BuildContent()) {
        error = content->GetLastError().ToUTF8();
        return false;
    }
    fEdit = std::make_unique<Edit>(*selection, *values, *marks, gApplication, [this] { PendingEdited(); });
    fPanel = std::move(panel);
    fPreview = kFalse16;
    fStoryChanged = false;
    // The dialog is open from here: End undoes whatever was done when a step throws.
    try {
        // Listen comes first because it finds the Preview box that the next call sets to off.
        Listen();
        ShowPreviewState(kFalse16);
        // With nothing selected the panel shows no target, and its controls are disabled.
        const bool nothing = selection->GetKind() == ITextSelection::Kind::kNothing;
        // Set before the panel opens and the controls attach: without the override the panel would
        // give them a target over the live selection, and edits would go straight to the story.
        fPanel->SetTargetOverride(nothing ? nullptr : &fEdit->target);
        fPanel->Open();
        view->Show(kTrue16);
        view->DoAutoAttach();
        fPanel->ShowSelection();
    } catch (...) {
        End(Ending::kAbandon);
        throw;
    }
    return true;
}

bool16 DialogViewController::End(Ending ending) {
    // A nested call, such as one caused by a notification sent from below, finds fEdit null and
    // returns here.
    if (!fEdit) return kFalse16;
    // Taken first, so that the dialog is closed whatever throws below.
    const std::unique_ptr<Edit> edit = std::move(fEdit);
    const InterfacePtr<IAttributePanel> panel = std::move(fPanel);
    const bool storyChanged = fStoryChanged;
    fPreview = kFalse16;
    StopListening();
    // The target lives inside `edit`, which is freed on return, so the panel must drop its pointer
    // before then.
    panel->SetTargetOverride(nullptr);
    panel->Close();
    if (InterfacePtr<IControlView> view(this); view) {
        view->DoAutoDetach();
        view->Hide(kTrue16);
    }
    switch (ending) {
        case Ending::kApply:
            WritePending(*edit);
            break;
        case Ending::kRestore:
            // Preview turned on and off again still counts as a change, so Cancel then takes the
            // story back a second time; StoryChanged follows only if TakeBackTo reports true.
            if (storyChanged) TakeBack(*edit);
            break;
        case Ending::kAbandon:
            break;
    }
    return kTrue16;
}

bool16 DialogViewController::IsOpen() { return ToBool16(fEdit != nullptr); }

void DialogViewController::SetPreview(bool16 preview) {
    if (!fEdit) return;
    // Any nonzero value becomes kTrue16, since the comparisons here and in ShowPreviewState are by
    // equality.
    const bool16 wanted = ToBool16(preview != 0);
    ShowPreviewState(wanted);
    // The box is brought into line even when the state is unchanged, but the story is not written
    // or taken back again.
    if (wanted == fPreview) return;
    fPreview = wanted;
    if (fPreview) {
        WritePending(*fEdit);
    } else {
        // The copy keeps its edits, so turning Preview on again writes them once more.
        TakeBack(*fEdit);
    }
}

bool16 DialogViewController::GetPreview() { return fPreview; }

bool16 DialogViewController::OK() { return End(Ending::kApply); }

bool16 DialogViewController::Cancel() { return End(Ending::kRestore); }

IDtUnknown* DialogViewController::GetDialogView() { return QueryInterface(kRootIID); }

void DialogViewController::PendingEdited() {
    // With Preview off the edit stays in the copy until OK or until Preview is turned on.
    if (fPreview && fEdit) WritePending(*fEdit);
}

void DialogViewController::WritePending(const Edit& edit) {
    InterfacePtr<ITextSelection> selection(gApplication);
    InterfacePtr<ITextSelectionValues> values(gApplication);
    if (!selection || !values) return;
    edit.pending.WriteTo(*selection, *values);
    StoryChanged();
}

void DialogViewController::TakeBack(const Edit& edit) {
    InterfacePtr<ITextMarks> marks(gApplication);
    if (marks && marks->TakeBackTo(edit.storyMark)) StoryChanged();
}

void DialogViewController::StoryChanged() {
    fStoryChanged = true;
    InterfacePtr<ITextSelection> selection(gApplication);
    if (selection) selection->NotifyChanged();
}

void DialogViewController::ShowPreviewState(bool16 preview) {
    InterfacePtr<ICheckBoxState> box(fPreviewBox.get());
    if (!box || box->IsSelected() == preview) return;
    // Quietly: the box shows the state, it does not ask for it.
    if (preview) {
        box->Select(kTrue16, kFalse16);
    } else {
        box->Deselect(kTrue16, kFalse16);
    }
}

void DialogViewController::HandleChange(MessageID change, ISubject* subject, InterfaceID protocol) {
    if (!fEdit) return;
    if (protocol == kTextSelectionIID) {
        InterfacePtr<ITextMarks> marks(gApplication);
        // The dialog's own NotifyChanged can arrive here too. Comparing marks tells it from a real
        // move of the selection: the mark is unchanged after the dialog's own writing, so the
        // dialog stays open.
        if (change == kSelectionChangedMsg && (!marks || marks->MarkSelection() != fEdit->selectionMark)) {
            // The copy belongs to the old selection, so it is dropped; what Preview has already
            // written stays in the story.
            End(Ending::kAbandon);
        }
    } else if (protocol == kButtonKindIID && change == kControlTurnedOnMsg) {
        if (subject == fOKButton.get()) {
            OK();
        } else if (subject == fCancelButton.get()) {
            Cancel();
        }
    } else if (protocol == kCheckBoxStateIID && subject == fPreviewBox.get()) {
        InterfacePtr<ICheckBoxState> box(subject);
        if (box) SetPreview(box->IsSelected());
    }
}

void DialogViewController::Listen() {
    InterfacePtr<IPanelChildren> widgets(this);
    if (widgets) {
        fOKButton = WidgetSubject(*widgets, kOKButtonWidgetID);
        fCancelButton = WidgetSubject(*widgets, kCancelButtonWidgetID);
        fPreviewBox = WidgetSubject(*widgets, kPreviewButtonWidgetID);
    }
    fApplication = InterfacePtr<ISubject>(gApplication);
    Attach(fOKButton.get(), fListener, kButtonKindIID);
    Attach(fCancelButton.get(), fListener, kButtonKindIID);
    Attach(fPreviewBox.get(), fListener, kCheckBoxStateIID);
    Attach(fApplication.get(), fListener, kTextSelectionIID);
}

void DialogViewController::StopListening() {
    Detach(fOKButton, fListener, kButtonKindIID);
    Detach(fCancelButton, fListener, kButtonKindIID);
    Detach(fPreviewBox, fListener, kCheckBoxStateIID);
    Detach(fApplication, fListener, kTextSelectionIID);
}

}  // namespace scrivel
