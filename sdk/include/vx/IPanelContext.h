// The context a panel works in (kPanelContextIID): which document and selection it shows.
#pragma once

#include "vx/DtString.h"
#include "vx/IDtUnknown.h"

class IPanelContext : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kPanelContextIID;

    virtual void SetDocumentName(const DtString& name) = 0;  // 3
    virtual DtString GetDocumentName() = 0;                  // 4
    virtual void SetSelectionKind(std::int32_t kind) = 0;    // 5
    virtual std::int32_t GetSelectionKind() = 0;             // 6
    virtual void SetItemCount(std::int32_t count) = 0;       // 7
    virtual std::int32_t GetItemCount() = 0;                 // 8
    virtual void Invalidate() = 0;                           // 9
    virtual bool16 IsValid() = 0;                            // 10
    virtual void SetContextValue(std::uint32_t value) = 0;   // 11
    // The value a target is prepared with.
    virtual std::uint32_t GetContextValue() = 0;  // 12
};
