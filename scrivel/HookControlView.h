// The view of a dialog's hook widget (kHookControlViewImpl under kControlViewIID): a panel
// view that builds the hook's content (kHookContentIID) when the hook is first shown, before
// the content's observers attach with it. Its control data is read like every control view's.
#pragma once

#include "vx/widgets/CControlView.h"

namespace scrivel {

class HookControlView final : public PanelView {
public:
    explicit HookControlView(IDtUnknown* owner);
    ~HookControlView() override;

    // Showing a view attaches its observers; the hook's content comes first.
    void DoAutoAttach() override;
};

}  // namespace scrivel
