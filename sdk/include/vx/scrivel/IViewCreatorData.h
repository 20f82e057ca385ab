// The record (kViewCreatorDataIID) that tells Scrivel which view locale index, plug-in and
// ID list a dialog or hook widget is built from.
#pragma once

#include "vx/IDtUnknown.h"
#include "vx/ids/ScrivelIDs.h"

class IViewCreatorData : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kViewCreatorDataIID;

    virtual ResourceID GetViewRsrcID() = 0;            // 3
    virtual void SetViewRsrcID(ResourceID id) = 0;     // 4
    virtual PluginID GetPluginID() = 0;                // 5
    virtual void SetPluginID(const PluginID& id) = 0;  // 6
    virtual void SetKind(std::int32_t kind) = 0;       // 7
    virtual std::int32_t GetKind() = 0;                // 8
    virtual ResourceID GetIDListRsrcID() = 0;          // 9
    virtual void SetIDListRsrcID(ResourceID id) = 0;   // 10
};
