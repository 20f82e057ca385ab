// The tables of operations of the plug-in's objects as Vellix, built by the Windows
// compiler, declares them on its side: slot for slot as Vellix numbers them, apart from the
// SDK's headers that the plug-in is built with. A call through one of them reaches the
// operation that Vellix expects at that slot; were the DLL laid out otherwise, it would
// reach another, and answer wrongly or, as the callee takes its arguments off the stack,
// crash.
#pragma once

#include <cstdint>

#include "vx/DtString.h"
#include "vx/IDtUnknown.h"

namespace vellixview {

class PlugInObject {
public:
    virtual bool16 SetApplication(IDtUnknown* application) = 0;                           // 0
    virtual bool16 ClearApplication() = 0;                                                // 1
    virtual bool16 QueryA() = 0;                                                          // 2
    virtual bool16 QueryB() = 0;                                                          // 3
    virtual void Notify(std::uint32_t value) = 0;                                         // 4
    virtual DtString GetResourceFilePath() = 0;                                           // 5
    virtual void RegisterImplementations(PlugInRef plugIn, IDtUnknown* application) = 0;  // 6
    virtual ~PlugInObject() = default;                                                    // 7
    virtual void OwnOperation(std::uint32_t value) = 0;                                   // 8
};

class CreatorRecord {
public:
    virtual IDtUnknown* QueryInterface(InterfaceID iid) = 0;  // 0
    virtual void AddRef() = 0;                                // 1
    virtual void Release() = 0;                               // 2
    virtual std::uint32_t GetViewRsrcID() = 0;                // 3
    virtual void SetViewRsrcID(std::uint32_t id) = 0;         // 4
    virtual std::int32_t GetPluginID() = 0;                   // 5
    virtual void SetPluginID(const std::int32_t& id) = 0;     // 6
    virtual void SetKind(std::int32_t kind) = 0;              // 7
    virtual std::int32_t GetKind() = 0;                       // 8
    virtual std::uint32_t GetIDListRsrcID() = 0;              // 9
    virtual void SetIDListRsrcID(std::uint32_t id) = 0;       // 10

protected:
    ~CreatorRecord() = default;
};

// An attribute observer: Vellix's observer (0 to 10), the operations of the attribute
// observer base (11 to 18) and its 21 reserved operations (19 to 39).
class AttributeObserver {
public:
    virtual IDtUnknown* QueryInterface(InterfaceID iid) = 0;  // 0
    virtual void AddRef() = 0;                                // 1
    virtual void Release() = 0;                               // 2
    virtual void HandleChange(const MessageID& change, void* subject, const InterfaceID& protocol,
                              void* data) = 0;                      // 3
    virtual void AutoAttach() = 0;                                  // 4
    virtual void AutoDetach() = 0;                                  // 5
    virtual void SetAttachIID(InterfaceID iid) = 0;                 // 6
    virtual InterfaceID GetAttachIID() = 0;                         // 7
    virtual void SetEnabled(bool16 enabled) = 0;                    // 8
    virtual bool16 IsEnabled() = 0;                                 // 9
    virtual ~AttributeObserver() = default;                         // 10
    virtual bool16 ShowValue(IDtUnknown* value, bool16 mixed) = 0;  // 11
    virtual bool16 WriteControlValue(IDtUnknown* value) = 0;        // 12
    virtual bool16 UpdateFromTarget(void* target) = 0;              // 13
    virtual bool16 ApplyToTarget(void* target) = 0;                 // 14
    virtual bool16 EnableControl() = 0;                             // 15
    virtual bool16 DisableControl() = 0;                            // 16
    virtual bool16 ClearControl() = 0;                              // 17
    virtual bool16 RemoveIfUnset(void* target) = 0;                 // 18
    virtual bool16 Reserved19() = 0;
    virtual bool16 Reserved20() = 0;
    virtual bool16 Reserved21() = 0;
    virtual bool16 Reserved22() = 0;
    virtual bool16 Reserved23() = 0;
    virtual bool16 Reserved24() = 0;
    virtual void Reserved25() = 0;
    virtual void Reserved26() = 0;
    virtual void Reserved27() = 0;
    virtual void Reserved28() = 0;
    virtual bool16 Reserved29(std::uint32_t) = 0;
    virtual bool16 Reserved30() = 0;
    virtual bool16 Reserved31(std::uint32_t) = 0;
    virtual void* Reserved32(std::uint32_t) = 0;
    virtual void* Reserved33(std::uint32_t) = 0;
    virtual bool16 Reserved34() = 0;
    virtual void Reserved35(std::uint32_t) = 0;
    virtual bool16 Reserved36(std::uint32_t) = 0;
    virtual bool16 Reserved37() = 0;
    virtual void* Reserved38() = 0;
    virtual void* Reserved39() = 0;
};

}  // namespace vellixview
