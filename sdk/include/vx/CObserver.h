// Vellix's observer base: an implementation of kObserverIID that belongs to an object.
#pragma once

#include "vx/ISubject.h"
#include "vx/Memory.h"

class CObserver : public IObserver, public vx::RuntimeAllocated {
public:
    CObserver(IDtUnknown* owner, InterfaceID attachIID);

    IDtUnknown* QueryInterface(InterfaceID iid) override;
    void AddRef() override;
    void Release() override;
    void HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol, void* data) override;
    void AutoAttach() override;
    void AutoDetach() override;
    void SetAttachIID(InterfaceID iid) override;
    InterfaceID GetAttachIID() override;
    void SetEnabled(bool16 enabled) override;
    bool16 IsEnabled() override;
    virtual ~CObserver();  // slot 10

    IDtUnknown* GetOwner() const { return fOwner; }

private:
    IDtUnknown* fOwner;  // not counted: the observer is part of its owner
    InterfaceID fAttachIID;
    bool16 fEnabled = kTrue16;
    bool16 fAutoAttached = kFalse16;
};

namespace vx {
// Observers between CObserver::AutoAttach and AutoDetach, for leak checks.
std::size_t AutoAttachedObservers();
}  // namespace vx
