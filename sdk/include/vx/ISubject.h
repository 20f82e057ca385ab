// Subjects (kSubjectIID) and observers (kObserverIID). A Broadcast reaches every observer
// attached under its protocol, in the order they attached, before it returns.
#pragma once

#include "vx/IDtUnknown.h"

class ISubject;

class IObserver : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kObserverIID;

    virtual void HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol,
                              void* data) = 0;       // slot 3
    virtual void AutoAttach() = 0;                   // slot 4
    virtual void AutoDetach() = 0;                   // slot 5
    virtual void SetAttachIID(InterfaceID iid) = 0;  // slot 6
    virtual InterfaceID GetAttachIID() = 0;          // slot 7
    virtual void SetEnabled(bool16 enabled) = 0;     // slot 8
    virtual bool16 IsEnabled() = 0;                  // slot 9
};

class ISubject : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kSubjectIID;

    virtual bool16 HasObserver(IObserver* observer, const InterfaceID& protocol,
                               const InterfaceID& observerIID) = 0;  // 3
    virtual void AddObserver(IObserver* observer, const InterfaceID& protocol,
                             const InterfaceID& observerIID) = 0;  // 4
    virtual void RemoveObserver(IObserver* observer, const InterfaceID& protocol,
                                const InterfaceID& observerIID) = 0;                        // 5
    virtual std::int32_t CountObservers(const InterfaceID& protocol) = 0;                   // 6
    virtual void Broadcast(MessageID change, const InterfaceID& protocol, void* data) = 0;  // 7
    // While changes are blocked, Broadcast delivers nothing.
    virtual void SetChangesBlocked(bool16 blocked) = 0;  // 8
    virtual bool16 GetChangesBlocked() = 0;              // 9
};
