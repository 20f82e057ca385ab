#include "scrivel/HookControlView.h"

#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IHookContent.h"

namespace scrivel {

HookControlView::HookControlView(IDtUnknown* owner) : PanelView(owner) {}

HookControlView::~HookControlView() = default;

void HookControlView::DoAutoAttach() {
    // A hook without content still attaches what it has; the content keeps its error.
    InterfacePtr<IHookContent> content(this);
    if (content) content->BuildContent();
    PanelView::DoAutoAttach();
}

}  // namespace scrivel
