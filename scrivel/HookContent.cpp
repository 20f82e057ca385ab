#include "scrivel/HookContent.h"

#include "scrivel/ScrivelPlugIn.h"
#include "scrivel/ViewSource.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"

namespace scrivel {
namespace {
struct ContentView {
    SysFile file;
    ResourceID view = 0;
};

// The hook names one layout of its panel directly, but the layout of the dialog around it
// is chosen per locale, and the dialog's layouts do not name every panel layout (an Italian
// dialog uses the German dialog layout, whose hook names the German panel layout). The
// hook's own creator record names the panel's locale index, so the content follows the
// locale through it; only a hook without a record, or whose index lacks the locale, shows
// the layout that its RsrcID names.
std::optional<ContentView> ChooseContentView(IDtUnknown* hook, IControlView& view, IResourceServices& services,
                                             std::string& error) {
    std::string unused;  // a record that gives no view is no error: the RsrcID stands
    if (const std::optional<ViewSource> source = ReadViewSource(hook, services, unused)) {
        const ResourceID chosen = ChooseView(*source, services, unused);
        if (chosen != 0) return ContentView{source->file, chosen};
    }
    ContentView named{{}, view.GetRsrcID()};
    if (!services.FindPlugInResourceFile(view.GetRsrcPluginID(), &named.file)) {
        error = "the hook widget " + HexID(view.GetWidgetID()) + " names a view of plug-in " +
                HexID(static_cast<std::uint32_t>(view.GetRsrcPluginID())) + ", which is not loaded";
        return std::nullopt;
    }
    return named;
}

// Moves the children of `from`, in order, to `to`; `to` takes over the reference.
void MoveChildren(IPanelChildren& from, IPanelChildren& to) {
    while (from.Length() > 0) {
        InterfacePtr<IDtUnknown> child(from.GetChild(0), kRootIID);
        from.RemoveChild(0);
        to.AddChild(child.get());
    }
}
}  // namespace

HookContent::HookContent(IDtUnknown* owner) : ImplementationOf(owner) {}

bool16 HookContent::BuildContent() {
    if (HasContent()) return kTrue16;
    std::string error;
    if (Build(error)) return kTrue16;
    fLastError = DtString::FromUTF8(error);
    return kFalse16;
}

bool HookContent::Build(std::string& error) {
    InterfacePtr<IControlView> view(this, kControlViewIID);
    InterfacePtr<IPanelChildren> children(this, kPanelChildrenIID);
    InterfacePtr<IResourceServices> services(gApplication, kResourceServicesIID);
    if (!view || !children || !services) {
        error = "the hook widget needs a control view, children and Vellix's resource services";
        return false;
    }
    const std::optional<ContentView> chosen = ChooseContentView(GetOwner(), *view, *services, error);
    if (!chosen) return false;
    InterfacePtr<IDtUnknown> panel(services->BuildView(chosen->file, chosen->view));
    InterfacePtr<IPanelChildren> content(panel.get(), kPanelChildrenIID);
    if (!content) {
        error = panel ? "view " + std::to_string(chosen->view) + " holds no widgets for the hook"
                      : services->GetLastError().ToUTF8();
        return false;
    }
    MoveChildren(*content, *children);
    fContentViewID = chosen->view;
    return true;
}

bool16 HookContent::HasContent() { return ToBool16(fContentViewID != 0); }

ResourceID HookContent::GetContentViewID() { return fContentViewID; }

DtString HookContent::GetLastError() { return fLastError; }

}  // namespace scrivel
