/*
 * Holds four plain values behind getters and setters, and forwards interface queries and reference
 * counting to the owner given at construction.
 */
#include "ui/ViewCreatorRecord.h"

#include "plugin/CorvalleID.h"

// Each record starts with this plug-in's ID and kind 1; only the two resource IDs differ by
// caller.
ViewCreatorRecord::ViewCreatorRecord(IDtUnknown* owner, ResourceID viewRsrcID, ResourceID idListRsrcID)
    : fViewRsrcID(viewRsrcID), fPluginID(kCorvallePluginID), fKind(1), fIDListRsrcID(idListRsrcID), fOwner(owner) {}

// With a null owner, every query yields null.
IDtUnknown* ViewCreatorRecord::QueryInterface(InterfaceID iid) { return fOwner ? fOwner->QueryInterface(iid) : nullptr; }

void ViewCreatorRecord::AddRef() {
    if (fOwner) fOwner->AddRef();
}

// The record keeps no count of its own, so calls must balance against the owner's count.
void ViewCreatorRecord::Release() {
    if (fOwner) fOwner->Release();
}

ResourceID ViewCreatorRecord::GetViewRsrcID() { return fViewRsrcID; }
void ViewCreatorRecord::SetViewRsrcID(ResourceID id) { fViewRsrcID = id; }
PluginID ViewCreatorRecord::GetPluginID() { return fPluginID; }
void ViewCreatorRecord::SetPluginID(const PluginID& id) { fPluginID = id; }
void ViewCreatorRecord::SetKind(std::int32_t kind) { fKind = kind; }
std::int32_t ViewCreatorRecord::GetKind() { return fKind; }
ResourceID ViewCreatorRecord::GetIDListRsrcID() { return fIDListRsrcID; }
void ViewCreatorRecord::SetIDListRsrcID(ResourceID id) { fIDListRsrcID = id; }
