/*
 * Keeps an optional list of object IDs and reports its replacement.
 */
#include "widgets/UIDListValue.h"

#include <new>

#include "vx/ids/VellixIDs.h"
#include "widgets/ControlNotification.h"

namespace vellix {

UIDListValue::UIDListValue(IDtUnknown* owner) : ImplementationOf(owner) {}

void UIDListValue::SetList(const UIDList& list, bool16 invalidate, bool16 notify) {
    // An unset value equals no list, so even a first empty list is a change.
    if (fList == list) return;
    fList = list;
    ReportControlChange(GetOwner(), invalidate, notify, kControlValueChangedMsg, {kUIDListValueIID});
}

// The caller owns the copy and must delete it.
UIDList* UIDListValue::GetList() { return fList ? new (std::nothrow) UIDList(*fList) : nullptr; }

}  // namespace vellix
