/*
 * Opens panels and dialogs and reads ID lists from a creator class. A call makes a temporary
 * creator object through the registry, passes it to the matching helper and releases it on return.
 * Failures come back as null or kFalse16, with the reason kept for GetLastError.
 */
#include "scrivel/ScrivelViews.h"

#include <string>

#include "scrivel/ScrivelPlugIn.h"
#include "scrivel/ViewOpening.h"
#include "scrivel/ViewSource.h"
#include "vx/IImplementationRegistry.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"

namespace scrivel {

ScrivelViews::ScrivelViews(IDtUnknown* owner) : ImplementationOf(owner) {}

// Success does not clear the text, so it describes the latest failure, not necessarily the latest
// call.
void ScrivelViews::Fail(const std::string& error) { fLastError = DtString::FromUTF8(error); }

IDtUnknown* ScrivelViews::NewCreator(ClassID creatorClass) {
    InterfacePtr<IImplementationRegistry> registry(gApplication);
    // A missing registry ends in the same error as a class that cannot be made.
    IDtUnknown* creator = registry ? registry->CreateObject(creatorClass, kRootIID) : nullptr;
    if (!creator) Fail("no object of class " + HexID(creatorClass) + " could be made");
    return creator;
}

IDtUnknown* ScrivelViews::OpenPanel(ClassID creatorClass) {
    // Adopt takes over the reference from NewCreator, so every return path releases the creator.
    auto creator = InterfacePtr<IDtUnknown>::Adopt(NewCreator(creatorClass));
    if (!creator) return nullptr;
    std::string error;
    IDtUnknown* root = OpenPanelView(creator.get(), error);
    if (!root) Fail("the panel of class " + HexID(creatorClass) + ": " + error);
    return root;
}

IDtUnknown* ScrivelViews::OpenDialog(ClassID creatorClass) {
    auto creator = InterfacePtr<IDtUnknown>::Adopt(NewCreator(creatorClass));
    if (!creator) return nullptr;
    std::string error;
    IDtUnknown* root = OpenDialogView(creator.get(), error);
    if (!root) Fail("the dialog of class " + HexID(creatorClass) + ": " + error);
    return root;
}

// The qualifier selects the free function; a bare CloseView would call this method again without
// end.
void ScrivelViews::CloseView(IDtUnknown* root) { scrivel::CloseView(root); }

bool16 ScrivelViews::GetIDList(ClassID creatorClass, UIDList* ids) {
    if (!ids) {
        Fail("no list to fill");
        return kFalse16;
    }
    auto creator = InterfacePtr<IDtUnknown>::Adopt(NewCreator(creatorClass));
    if (!creator) return kFalse16;
    std::string error;
    if (ReadIDList(creator.get(), *ids, error)) return kTrue16;
    Fail("the ID list of class " + HexID(creatorClass) + ": " + error);
    return kFalse16;
}

DtString ScrivelViews::GetLastError() { return fLastError; }

}  // namespace scrivel
