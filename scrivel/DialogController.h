// Scrivel's dialog controller (kScrivelDialogControllerImpl under kDialogControllerIID).
// One implementation serves two kinds of object: a dialog's root widget, on which the dialog
// runs and keeps its state (DialogViewController), and an object of a class that names a
// dialog, which opens that dialog's view and runs it through the view's controller
// (DialogCreatorController). The factory picks by the owner: a widget has a control view.
#pragma once

#include <string>

#include "vx/ImplementationOf.h"
#include "vx/scrivel/IDialogController.h"

namespace scrivel {

class DialogController : public ImplementationOf<IDialogController> {
public:
    using ImplementationOf::ImplementationOf;
    virtual ~DialogController();
    DialogController(const DialogController&) = delete;
    DialogController& operator=(const DialogController&) = delete;

    // The controller for the owner; null when memory runs out.
    static DialogController* Create(IDtUnknown* owner);

    // Why the last Open failed.
    DtString GetLastError() final;

protected:
    // Keeps why Open failed, for GetLastError.
    void OpenFailed(const std::string& error);

private:
    DtString fLastError;
};

}  // namespace scrivel
