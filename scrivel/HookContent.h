// The content of a dialog's hook widget (kHookContentImpl under kHookContentIID): the panel
// view that the hook's control data names (RsrcID of plug-in RsrcPluginID), whose widgets
// become the hook's children. A hook's content may hold hooks of its own; they are built
// with it, and a chain of hooks that shows a view again, or goes deeper than any real
// dialog, is refused, so that no dialog embeds itself without end.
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

    // Hooks inside hooks, counting the outermost; a real dialog has one.
    static constexpr int kMaxNesting = 4;

private:
    bool Build(std::string& error);
    bool RefuseLoop(ResourceID view, const SysFile& file, std::string& error);

    ResourceID fContentViewID = 0;
    SysFile fContentFile;
    DtString fLastError;
};

}  // namespace scrivel
