// The content of a dialog's hook widget (kHookContentIID): the panel view that the dialog
// embeds. The panel's widgets become the hook's own children, so that the hook is the
// attribute panel that every control of the content finds among its ancestors.
#pragma once

#include "vx/DtString.h"
#include "vx/IDtUnknown.h"
#include "vx/ids/ScrivelIDs.h"

class IHookContent : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kHookContentIID;

    // Builds the content, once; true when the hook has it, now or from before. The hook's
    // view calls it when the hook is first shown.
    virtual bool16 BuildContent() = 0;  // 3
    virtual bool16 HasContent() = 0;    // 4
    // The panel view the content was built from; 0 before it is built.
    virtual ResourceID GetContentViewID() = 0;  // 5
    // Why the last BuildContent failed.
    virtual DtString GetLastError() = 0;  // 6
};
