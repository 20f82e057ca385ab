// Opening and closing the views that an object's creator record names: the panel or the
// dialog, each built in the layout of the current locale.
#pragma once

#include <string>

#include "vx/IDtUnknown.h"
#include "vx/UIDList.h"

namespace scrivel {

// The panel view's root, referenced, with its attribute panel open, its observers attached
// and the selection shown; null, with `error` set, on failure.
IDtUnknown* OpenPanelView(IDtUnknown* creator, std::string& error);

// The dialog view's root, referenced, with the dialog open (IDialogController::Open on the
// root); null, with `error` set, on failure.
IDtUnknown* OpenDialogView(IDtUnknown* creator, std::string& error);

// Closes a view that one of them returned: an open dialog ends as Cancel does; a panel's
// observers detach and its attribute panel closes. A closed view is left as it is.
void CloseView(IDtUnknown* root);

// The IDs of the record's ID list; a list that the file lacks is an empty list. False, with
// `error` set, when the creator has no record or no file.
bool ReadIDList(IDtUnknown* creator, UIDList& ids, std::string& error);

}  // namespace scrivel
