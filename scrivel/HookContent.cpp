#include "scrivel/HookContent.h"

#include "scrivel/ScrivelPlugIn.h"
#include "scrivel/ViewSource.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"
#include "vx/widgets/IWidgetParent.h"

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
        InterfacePtr<IDtUnknown> child(from.GetChild(0));
        from.RemoveChild(0);
        to.AddChild(child.get());
    }
}

// Builds the content of the nearest hooks below `widget`; each builds the hooks below it.
bool BuildInnerHooks(IDtUnknown* widget, std::string& error) {
    InterfacePtr<IPanelChildren> children(widget);
    for (std::int32_t i = 0; children && i < children->Length(); ++i) {
        IDtUnknown* child = children->GetChild(i);
        if (InterfacePtr<IHookContent> hook(child); hook) {
            if (!hook->BuildContent()) {
                error = hook->GetLastError().ToUTF8();
                return false;
            }
        } else if (!BuildInnerHooks(child, error)) {
            return false;
        }
    }
    return true;
}

// Takes the children from `first` on out of the hook again, unless the content stands.
class ContentGuard {
public:
    ContentGuard(IPanelChildren& children, std::int32_t first) : fChildren(children), fFirst(first) {}
    ContentGuard(const ContentGuard&) = delete;
    ContentGuard& operator=(const ContentGuard&) = delete;
    ~ContentGuard() {
        if (fKept) return;
        while (fChildren.Length() > fFirst) fChildren.RemoveChild(fChildren.Length() - 1);
    }
    void Keep() { fKept = true; }

private:
    IPanelChildren& fChildren;
    std::int32_t fFirst;
    bool fKept = false;
};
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
    InterfacePtr<IControlView> view(this);
    InterfacePtr<IPanelChildren> children(this);
    InterfacePtr<IResourceServices> services(gApplication);
    if (!view || !children || !services) {
        error = "the hook widget needs a control view, children and Vellix's resource services";
        return false;
    }
    const std::optional<ContentView> chosen = ChooseContentView(GetOwner(), *view, *services, error);
    if (!chosen || RefuseLoop(chosen->view, chosen->file, error)) return false;
    auto panel = InterfacePtr<IDtUnknown>::Adopt(services->BuildView(chosen->file, chosen->view));
    InterfacePtr<IPanelChildren> content(panel.get());
    if (!content) {
        error = panel ? "view " + std::to_string(chosen->view) + " holds no widgets for the hook"
                      : services->GetLastError().ToUTF8();
        return false;
    }
    ContentGuard guard(*children, children->Length());
    MoveChildren(*content, *children);
    // The hooks inside see this content while they are built, so that they find a loop.
    fContentViewID = chosen->view;
    fContentFile = chosen->file;
    if (!BuildInnerHooks(GetOwner(), error)) {
        fContentViewID = 0;
        return false;
    }
    guard.Keep();
    return true;
}

bool HookContent::RefuseLoop(ResourceID view, const SysFile& file, std::string& error) {
    InterfacePtr<IControlView> own(this);
    std::string chain = "view " + std::to_string(view);
    int hooks = 1;
    InterfacePtr<IWidgetParent> parent(this);
    for (IDtUnknown* ancestor = parent ? parent->GetParent() : nullptr; ancestor;) {
        if (InterfacePtr<IHookContent> hook(ancestor); hook && hook->HasContent()) {
            const auto* outer = dynamic_cast<const HookContent*>(hook.get());
            chain = "view " + std::to_string(hook->GetContentViewID()) + " → hook → " + chain;
            if (hook->GetContentViewID() == view && (!outer || outer->fContentFile == file)) {
                error = "the hook widget " + HexID(own ? own->GetWidgetID() : 0) + " would show view " +
                        std::to_string(view) + ", which holds the hook itself: " + chain;
                return true;
            }
            if (++hooks > kMaxNesting) {
                error = "the hook widget " + HexID(own ? own->GetWidgetID() : 0) + " lies in more than " +
                        std::to_string(kMaxNesting) + " hooks: " + chain;
                return true;
            }
        }
        InterfacePtr<IWidgetParent> next(ancestor);
        ancestor = next ? next->GetParent() : nullptr;
    }
    return false;
}

bool16 HookContent::HasContent() { return ToBool16(fContentViewID != 0); }

ResourceID HookContent::GetContentViewID() { return fContentViewID; }

DtString HookContent::GetLastError() { return fLastError; }

}  // namespace scrivel
