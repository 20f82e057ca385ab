/*
 * Serves as a base observer that leaves identity and lifetime to its owner, ignores changes itself
 * and keeps a process-wide count of the observers now attached.
 */
#include "vx/CObserver.h"

#include <atomic>

namespace {
std::atomic<std::size_t> gAutoAttached{0};
}

CObserver::CObserver(IDtUnknown* owner, InterfaceID attachIID) : fOwner(owner), fAttachIID(attachIID) {}

// An observer destroyed while attached must still leave the count, or it would stay one too high.
CObserver::~CObserver() {
    if (fAutoAttached) --gAutoAttached;
}

IDtUnknown* CObserver::QueryInterface(InterfaceID iid) { return fOwner ? fOwner->QueryInterface(iid) : nullptr; }
void CObserver::AddRef() {
    if (fOwner) fOwner->AddRef();
}
void CObserver::Release() {
    if (fOwner) fOwner->Release();
}

void CObserver::HandleChange(const MessageID&, ISubject*, const InterfaceID&, void*) {}

void CObserver::AutoAttach() {
    // Repeated attaches count once, so a single detach undoes them.
    if (fAutoAttached) return;
    fAutoAttached = kTrue16;
    ++gAutoAttached;
}

void CObserver::AutoDetach() {
    if (!fAutoAttached) return;
    fAutoAttached = kFalse16;
    --gAutoAttached;
}

void CObserver::SetAttachIID(InterfaceID iid) { fAttachIID = iid; }
InterfaceID CObserver::GetAttachIID() { return fAttachIID; }
void CObserver::SetEnabled(bool16 enabled) { fEnabled = ToBool16(enabled != 0); }
bool16 CObserver::IsEnabled() { return fEnabled; }

namespace vx {
std::size_t AutoAttachedObservers() { return gAutoAttached.load(); }
}  // namespace vx
