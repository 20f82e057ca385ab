/*
 * Turns an object's creator record into an open panel or dialog, and later closes it. Both openers
 * share one path: find the resource services, read the record, pick the view for the locale, build
 * it, then query the root for the interfaces its kind needs. A step that fails fills `error` and
 * yields null, which ends the path there. The caller passes the returned root to CloseView and
 * still holds its reference afterwards.
 */
#include "scrivel/ViewOpening.h"

#include "scrivel/ScrivelPlugIn.h"
#include "scrivel/ViewSource.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IAttributePanel.h"
#include "vx/scrivel/IDialogController.h"
#include "vx/widgets/IControlView.h"

namespace scrivel {
namespace {
InterfacePtr<IResourceServices> Services(std::string& error) {
    InterfacePtr<IResourceServices> services(gApplication);
    if (!services) error = "Vellix offers no resource services (kResourceServicesIID)";
    return services;
}

// The view that the creator's record names for the current locale, built.
InterfacePtr<IDtUnknown> BuildNamedView(IDtUnknown* creator, std::string& error) {
    InterfacePtr<IResourceServices> services = Services(error);
    if (!services) return {};
    const std::optional<ViewSource> source = ReadViewSource(creator, *services, error);
    if (!source) return {};
    const ResourceID view = ChooseView(*source, *services, error);
    if (view == 0) return {};
    auto root = InterfacePtr<IDtUnknown>::Adopt(services->BuildView(source->file, view));
    if (!root) error = services->GetLastError().ToUTF8();
    return root;
}
}  // namespace

IDtUnknown* OpenPanelView(IDtUnknown* creator, std::string& error) {
    InterfacePtr<IDtUnknown> root = BuildNamedView(creator, error);
    if (!root) return nullptr;
    // Both interfaces are checked before anything opens, so a root of the wrong kind needs no
    // closing, only its reference dropped.
    InterfacePtr<IAttributePanel> panel(root.get());
    InterfacePtr<IControlView> view(root.get());
    if (!panel || !view) {
        error = "the view's root widget is no attribute panel (kAttributePanelIID)";
        return nullptr;
    }
    // The panel listens before its observers attach, so that it shows each of them the
    // selection as it attaches.
    try {
        panel->Open();
        view->DoAutoAttach();
        panel->ShowSelection();
    } catch (...) {
        // Any of the three steps may have thrown, so this can meet a panel whose observers never
        // attached.
        CloseView(root.get());
        throw;
    }
    return root.release();
}

IDtUnknown* OpenDialogView(IDtUnknown* creator, std::string& error) {
    InterfacePtr<IDtUnknown> root = BuildNamedView(creator, error);
    if (!root) return nullptr;
    InterfacePtr<IDialogController> dialog(root.get());
    InterfacePtr<IControlView> view(root.get());
    if (!dialog || !view) {
        error = "the view's root widget is no dialog (kDialogControllerIID)";
        return nullptr;
    }
    if (!dialog->Open()) {
        error = dialog->GetLastError().ToUTF8();
        return nullptr;
    }
    return root.release();
}

// The dialog interface decides the kind and is tested first: a dialog root has a control view too,
// and must not go on to the panel's steps. Those undo the opening in reverse, observers before
// panel.
void CloseView(IDtUnknown* root) {
    if (InterfacePtr<IDialogController> dialog(root); dialog) {
        if (dialog->IsOpen()) dialog->Cancel();
        return;
    }
    InterfacePtr<IControlView> view(root);
    if (view) view->DoAutoDetach();
    InterfacePtr<IAttributePanel> panel(root);
    if (panel) panel->Close();
}

// On a false return `ids` keeps what the caller had in it.
bool ReadIDList(IDtUnknown* creator, UIDList& ids, std::string& error) {
    InterfacePtr<IResourceServices> services = Services(error);
    if (!services) return false;
    const std::optional<ViewSource> source = ReadViewSource(creator, *services, error);
    if (!source) return false;
    // The ID list is the plug-in's to give or not: one it lacks names no IDs.
    if (!services->ReadIDList(source->file, source->idList, &ids)) ids = UIDList();
    return true;
}

}  // namespace scrivel
