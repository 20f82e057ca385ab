// A control whose value is a list of object IDs (kUIDListValueIID). It holds no list until
// one is set; a new list is broadcast as kControlValueChangedMsg under kUIDListValueIID.
#pragma once

#include <optional>

#include "vx/ImplementationOf.h"
#include "vx/widgets/IControlStates.h"

namespace vellix {

class UIDListValue final : public ImplementationOf<IUIDListValue> {
public:
    explicit UIDListValue(IDtUnknown* owner);

    void SetList(const UIDList& list, bool16 invalidate, bool16 notify) override;
    // Null also when the copy cannot be allocated.
    UIDList* GetList() override;

private:
    std::optional<UIDList> fList;
};

}  // namespace vellix
