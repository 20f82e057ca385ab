/*
 * Holds what both kinds of dialog controller share: the text of the last failure, and the choice
 * between them.
 */
#include "scrivel/DialogController.h"

#include <new>

#include "scrivel/DialogCreatorController.h"
#include "scrivel/DialogViewController.h"
#include "vx/IObjectInfo.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"

namespace scrivel {

DialogController::~DialogController() = default;

DtString DialogController::GetLastError() { return fLastError; }

// Successful opens don't clear this text, so it matters only right after Open returned false.
void DialogController::OpenFailed(const std::string& error) { fLastError = DtString::FromUTF8(error); }

DialogController* DialogController::Create(IDtUnknown* owner) {
    InterfacePtr<IObjectInfo> info(owner);
    // An owner without object info takes the creator path too.
    if (info && info->HasInterface(kControlViewIID)) return new (std::nothrow) DialogViewController(owner);
    return new (std::nothrow) DialogCreatorController(owner);
}

}  // namespace scrivel
