// The controller on a dialog's root widget (kScrivelDialogBoss): runs the dialog and keeps
// its state. While the dialog is open its attribute panel (the hook widget that holds the
// panel content) works on the pending settings, what the person edited and the story does
// not hold yet; a mark of Vellix's story, made when the dialog opened, stands for what the
// story held then. Preview on writes the pending settings to the story, Preview off takes
// the story back to the mark; OK writes the pending settings, Cancel takes the story back
// if Preview had changed it. The dialog edits the items that were selected when it opened:
// when the selection moves to other items, or the document closes, it ends and writes
// nothing, since those items may be gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "scrivel/DialogController.h"
#include "scrivel/PendingSettings.h"
#include "scrivel/SelectionTarget.h"
#include "vx/CObserver.h"
#include "vx/InterfacePtr.h"
#include "vx/scrivel/IAttributePanel.h"
#include "vx/text/ITextMarks.h"

namespace scrivel {

class DialogViewController final : public DialogController {
public:
    explicit DialogViewController(IDtUnknown* owner);
    // A dialog whose view ends while it is open ends as Cancel does: no previewed setting
    // outlives it.
    ~DialogViewController() override;

    bool16 Open() override;
    bool16 IsOpen() override;
    void SetPreview(bool16 preview) override;
    bool16 GetPreview() override;
    bool16 OK() override;
    bool16 Cancel() override;
    IDtUnknown* GetDialogView() override;

private:
    // Hears the dialog's buttons and the application's selection while the dialog is open.
    // Part of the dialog's object.
    class Listener final : public CObserver {
    public:
        Listener(IDtUnknown* owner, DialogViewController& dialog);
        void HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol, void* data) override;

    private:
        DialogViewController& fDialog;
    };

    // What one opening of the dialog edits.
    struct Edit {
        Edit(ITextSelection& selection, ITextSelectionValues& values, ITextMarks& marks, IDtUnknown* application,
             std::function<void()> edited);
        std::uint64_t storyMark;      // the story as the dialog found it
        std::uint64_t selectionMark;  // the items it edits
        PendingSettings pending;
        // The target of the dialog's attribute panel: edits change the pending settings.
        SelectionTarget target;
    };

    enum class Ending { kApply, kRestore, kAbandon };

    bool Start(std::string& error);
    bool16 End(Ending ending);
    void HandleChange(MessageID change, ISubject* subject, InterfaceID protocol);
    void PendingEdited();
    // Writes the pending settings onto the selected items, or takes the story back to what
    // the dialog found; then tells the selection's other observers.
    void WritePending(const Edit& edit);
    void TakeBack(const Edit& edit);
    void StoryChanged();
    void ShowPreviewState(bool16 preview);
    void Listen();
    void StopListening();

    Listener fListener;
    std::unique_ptr<Edit> fEdit;           // while the dialog is open
    InterfacePtr<IAttributePanel> fPanel;  // the dialog's attribute panel, while it is open
    InterfacePtr<ISubject> fOKButton;
    InterfacePtr<ISubject> fCancelButton;
    InterfacePtr<ISubject> fPreviewBox;
    InterfacePtr<ISubject> fApplication;
    bool16 fPreview = kFalse16;
    bool fStoryChanged = false;
};

}  // namespace scrivel
