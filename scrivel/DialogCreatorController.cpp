#include "scrivel/DialogCreatorController.h"

#include <string>

#include "scrivel/ViewOpening.h"
#include "vx/ids/VellixIDs.h"

namespace scrivel {

DialogCreatorController::DialogCreatorController(IDtUnknown* owner) : DialogController(owner) {}

// Nothing escapes a destructor: closing writes the story first, and only telling the
// selection's other observers can fail here.
DialogCreatorController::~DialogCreatorController() {
    try {
        if (fView) CloseView(fView.get());
    } catch (...) {
    }
}

InterfacePtr<IDialogController> DialogCreatorController::ViewController() const {
    return InterfacePtr<IDialogController>(fView.get());
}

bool16 DialogCreatorController::Open() {
    if (IsOpen()) return kTrue16;
    // A view whose dialog ended is not opened again but built anew: the locale may have
    // changed since.
    std::string error;
    fView = InterfacePtr<IDtUnknown>::Adopt(OpenDialogView(GetOwner(), error));
    if (!fView) OpenFailed(error);
    return ToBool16(static_cast<bool>(fView));
}

bool16 DialogCreatorController::IsOpen() {
    InterfacePtr<IDialogController> dialog = ViewController();
    return ToBool16(dialog && dialog->IsOpen());
}

void DialogCreatorController::SetPreview(bool16 preview) {
    if (InterfacePtr<IDialogController> dialog = ViewController(); dialog) dialog->SetPreview(preview);
}

bool16 DialogCreatorController::GetPreview() {
    InterfacePtr<IDialogController> dialog = ViewController();
    return ToBool16(dialog && dialog->GetPreview());
}

bool16 DialogCreatorController::OK() {
    InterfacePtr<IDialogController> dialog = ViewController();
    return ToBool16(dialog && dialog->OK());
}

bool16 DialogCreatorController::Cancel() {
    InterfacePtr<IDialogController> dialog = ViewController();
    return ToBool16(dialog && dialog->Cancel());
}

IDtUnknown* DialogCreatorController::GetDialogView() { return fView ? fView->QueryInterface(kRootIID) : nullptr; }

}  // namespace scrivel
