// The controller on a dialog's root widget (kScrivelDialogBoss): runs the dialog and keeps
// its state. While the dialog is open its attribute panel (the hook widget that holds the
// panel content) works on a pending copy of the selected items' settings; a snapshot keeps
// what the story held when the dialog opened. Preview writes the one or the other to the
// story; OK writes the pending settings, Cancel the snapshot if Preview had changed the
// story. The dialog edits the items that were selected when it opened: when the selection
// moves to other items, or the document closes, it ends and writes nothing, since those
// items may be gone.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "scrivel/DialogController.h"
#include "scrivel/SelectionCopy.h"
#include "scrivel/SelectionTarget.h"
#include "vx/CObserver.h"
#include "vx/InterfacePtr.h"
#include "vx/scrivel/IAttributePanel.h"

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
        Edit(ITextSelection& selection, std::span<const ClassID> classes, IDtUnknown* application,
             std::function<void()> edited);
        SelectionCopy snapshot;
        SelectionCopy pending;
        // The target of the dialog's attribute panel: edits change the pending copy.
        SelectionTarget target;
    };

    enum class Ending { kApply, kRestore, kAbandon };

    bool Start(std::string& error);
    bool16 End(Ending ending);
    void HandleChange(MessageID change, ISubject* subject, InterfaceID protocol);
    void PendingEdited();
    // Writes the settings onto the selected items and tells the selection's other observers.
    void WriteToStory(const SelectionCopy& settings);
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
