// Base of an implementation of one interface that is part of an object: the interface's
// reference counting and queries go to the owning object.
#pragma once

#include "vx/IDtUnknown.h"
#include "vx/Memory.h"

template <typename Interface>
class ImplementationOf : public Interface, public vx::RuntimeAllocated {
public:
    explicit ImplementationOf(IDtUnknown* owner) : fOwner(owner) {}

    IDtUnknown* QueryInterface(InterfaceID iid) override { return fOwner ? fOwner->QueryInterface(iid) : nullptr; }
    void AddRef() override {
        if (fOwner) fOwner->AddRef();
    }
    void Release() override {
        if (fOwner) fOwner->Release();
    }

    // The owning object, not referenced.
    IDtUnknown* GetOwner() const { return fOwner; }

private:
    IDtUnknown* fOwner;
};
