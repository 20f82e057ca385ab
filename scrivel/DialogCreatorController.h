// The controller on an object of a class that names a dialog (its creator record and file
// data): Open builds the dialog's view for the current locale and opens it; the other
// operations act on that view's controller. The object holds the view until it opens
// another or ends; ending while the dialog is open closes it as Cancel does.
#pragma once

#include "scrivel/DialogController.h"
#include "vx/InterfacePtr.h"

namespace scrivel {

class DialogCreatorController final : public DialogController {
public:
    explicit DialogCreatorController(IDtUnknown* owner);
    ~DialogCreatorController() override;

    bool16 Open() override;
    IDtUnknown* GetDialogView() override;

    // These act on the controller of the view that Open built; false, or nothing, before.
    bool16 IsOpen() override;
    void SetPreview(bool16 preview) override;
    bool16 GetPreview() override;
    bool16 OK() override;
    bool16 Cancel() override;

private:
    InterfacePtr<IDialogController> ViewController() const;

    InterfacePtr<IDtUnknown> fView;
};

}  // namespace scrivel
