// The content of a dialog's hook widget (kHookContentImpl under kHookContentIID): the panel
// view that the hook's control data names (RsrcID of plug-in RsrcPluginID), whose widgets
// become the hook's children.
#pragma once

#include <string>

#include "vx/ImplementationOf.h"
#include "vx/scrivel/IHookContent.h"

namespace scrivel {

class HookContent final : public ImplementationOf<IHookContent> {
public:
    explicit HookContent(IDtUnknown* owner);

    bool16 BuildContent() override;
    bool16 HasContent() override;
    ResourceID GetContentViewID() override;
    DtString GetLastError() override;

private:
    bool Build(std::string& error);

    ResourceID fContentViewID = 0;
    DtString fLastError;
};

}  // namespace scrivel
