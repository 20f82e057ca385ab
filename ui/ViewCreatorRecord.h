// The record that tells Scrivel which view locale index, plug-in, kind and ID list a
// dialog class uses. Constant data: it owns nothing, and its factory frees it without
// running a destructor.
#pragma once

#include "vx/Memory.h"
#include "vx/scrivel/IViewCreatorData.h"

class ViewCreatorRecord : public IViewCreatorData, public vx::RuntimeAllocated {
public:
    ViewCreatorRecord(IDtUnknown* owner, ResourceID viewRsrcID, ResourceID idListRsrcID);

    IDtUnknown* QueryInterface(InterfaceID iid) override;
    void AddRef() override;
    void Release() override;
    ResourceID GetViewRsrcID() override;
    void SetViewRsrcID(ResourceID id) override;
    PluginID GetPluginID() override;
    void SetPluginID(const PluginID& id) override;
    void SetKind(std::int32_t kind) override;
    std::int32_t GetKind() override;
    ResourceID GetIDListRsrcID() override;
    void SetIDListRsrcID(ResourceID id) override;

protected:
    ~ViewCreatorRecord() = default;

private:
    ResourceID fViewRsrcID;
    PluginID fPluginID;
    std::int32_t fKind;
    ResourceID fIDListRsrcID;
    IDtUnknown* fOwner;  // not owned, never changed
};
