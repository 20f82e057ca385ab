// The controller of a Scrivel dialog (kDialogControllerIID).
//
// On the dialog's root widget (kScrivelDialogBoss) it runs the dialog: while it is open the
// dialog's attribute panel edits a pending copy of the selected items' settings, which reach
// the story at once only while Preview is on; OK writes them to the selected items, Cancel
// gives back what the story held when the dialog opened. Its OK, Cancel and "&Preview"
// widgets (kOKButtonWidgetID, kCancelButtonWidgetID, kPreviewButtonWidgetID) do the same
// when clicked.
//
// On an object of a class that names a dialog (a creator record, kViewCreatorDataIID, and
// file data, kSysFileDataIID) Open builds that dialog's view for the current locale, and the
// other operations act on it.
#pragma once

#include "vx/DtString.h"
#include "vx/IDtUnknown.h"
#include "vx/ids/ScrivelIDs.h"

class IDialogController : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kDialogControllerIID;

    // Opens the dialog on the current selection; false, with GetLastError, when it cannot.
    // True at once when it is open already.
    virtual bool16 Open() = 0;    // 3
    virtual bool16 IsOpen() = 0;  // 4
    // Turns Preview on (the story shows the pending settings) or off (the story shows what
    // it held when the dialog opened). Nothing while the dialog is closed.
    virtual void SetPreview(bool16 preview) = 0;  // 5
    virtual bool16 GetPreview() = 0;              // 6
    // Writes the pending settings to the selected items and closes; false when not open.
    virtual bool16 OK() = 0;  // 7
    // Gives back what Preview changed and closes; false when not open.
    virtual bool16 Cancel() = 0;  // 8
    // The dialog's root widget, referenced; null when there is none.
    virtual IDtUnknown* GetDialogView() = 0;  // 9
    virtual DtString GetLastError() = 0;      // 10
};
