// Vellix's subject (kSubjectIID): delivers each broadcast synchronously to the observers
// attached under its protocol, in the order they attached. Delivery tolerates broadcasts
// inside broadcasts and observers that attach or detach meanwhile: an observer detached
// during a broadcast gets no later call of it, one attached during a broadcast first hears
// the next one. The subject holds no reference on its observers.
#pragma once

#include <cstdint>
#include <vector>

#include "vx/ISubject.h"
#include "vx/ImplementationOf.h"

namespace vellix {

class Subject final : public ImplementationOf<ISubject> {
public:
    explicit Subject(IDtUnknown* owner);
    ~Subject();
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    bool16 HasObserver(IObserver* observer, const InterfaceID& protocol, const InterfaceID& observerIID) override;
    // Attaching an entry that is already attached does nothing.
    void AddObserver(IObserver* observer, const InterfaceID& protocol, const InterfaceID& observerIID) override;
    void RemoveObserver(IObserver* observer, const InterfaceID& protocol, const InterfaceID& observerIID) override;
    std::int32_t CountObservers(const InterfaceID& protocol) override;
    void Broadcast(MessageID change, const InterfaceID& protocol, void* data) override;
    // While blocked, nothing is delivered, also to the remaining observers of a running
    // broadcast; nothing is kept for later.
    void SetChangesBlocked(bool16 blocked) override;
    bool16 GetChangesBlocked() override;

private:
    struct Attachment {
        IObserver* observer;
        InterfaceID protocol;
        InterfaceID observerIID;
        std::uint64_t serial;  // tells a re-attached observer from its earlier attachment
    };
    std::vector<Attachment>::iterator Find(IObserver* observer, InterfaceID protocol, InterfaceID observerIID);
    const Attachment* FindSerial(std::uint64_t serial) const;

    std::vector<Attachment> fAttachments;  // in order of attaching
    std::uint64_t fNextSerial = 1;
    bool16 fBlocked = kFalse16;
    // One flag per running broadcast, cleared when the subject ends during delivery.
    std::vector<bool*> fRunning;
};

}  // namespace vellix
