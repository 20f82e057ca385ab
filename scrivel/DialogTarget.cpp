/*
 * Passes the panel's calls on to a SelectionTarget built over the pending copy, so reads and edits
 * both work on that copy. Apply and RemoveAttribute send their result through Edited, which tells
 * the dialog about real changes; the other calls go straight through and tell it nothing.
 */
#include "scrivel/DialogTarget.h"

#include <utility>

namespace scrivel {

DialogTarget::DialogTarget(SelectionCopy& pending, IDtUnknown* application, std::function<void()> edited)
    : fPending(pending, application), fEdited(std::move(edited)) {}

// The argument is the result of an edit already made, so the callback finds the new settings in
// the copy. It is called without a test: an empty function would throw std::bad_function_call at
// the first edit that changes something.
bool16 DialogTarget::Edited(bool16 changed) {
    if (changed) fEdited();
    return changed;
}

std::int32_t DialogTarget::CountValues(const ClassID& attributeClass) { return fPending.CountValues(attributeClass); }

IDtUnknown* DialogTarget::GetValue(std::int32_t index, const ClassID& attributeClass, const InterfaceID& valueIID) {
    return fPending.GetValue(index, attributeClass, valueIID);
}

bool16 DialogTarget::Apply(IDtUnknown* value, const ApplyID& applyID) { return Edited(fPending.Apply(value, applyID)); }

bool16 DialogTarget::RemoveAttribute(const ClassID& attributeClass) {
    return Edited(fPending.RemoveAttribute(attributeClass));
}

void DialogTarget::Prepare(const ClassID& attributeClass, std::uint32_t context) {
    fPending.Prepare(attributeClass, context);
}

std::int32_t DialogTarget::CountItems() { return fPending.CountItems(); }

std::int32_t DialogTarget::GetKind() { return fPending.GetKind(); }

DtString DialogTarget::GetDescription() { return fPending.GetDescription(); }

bool16 DialogTarget::AllowsIgnore() { return fPending.AllowsIgnore(); }

bool16 DialogTarget::IsEmpty() { return fPending.IsEmpty(); }

bool16 DialogTarget::IsReadOnly() { return fPending.IsReadOnly(); }

ClassID DialogTarget::GetPreparedClass() { return fPending.GetPreparedClass(); }

bool16 DialogTarget::IsPrepared() { return fPending.IsPrepared(); }

void DialogTarget::Finish() { fPending.Finish(); }

}  // namespace scrivel
