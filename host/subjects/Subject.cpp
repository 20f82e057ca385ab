/*
 * Keeps a list of attachments and delivers broadcasts to those whose protocol matches. Each
 * attachment gets a serial number that is not reused, and a broadcast works from a list of
 * serials, looking each up again just before its call. Observers may thus change the list, block
 * changes or even destroy the subject during delivery.
 */
#include "subjects/Subject.h"

#include <algorithm>

#include "vx/FaultInjection.h"

namespace vellix {

Subject::Subject(IDtUnknown* owner) : ImplementationOf(owner) {}

Subject::~Subject() {
    // Each flag lives on the stack of a running Broadcast, which reads it after the observer
    // returns and then leaves without touching the subject.
    for (bool* alive : fRunning) *alive = false;
}

std::vector<Subject::Attachment>::iterator Subject::Find(IObserver* observer, InterfaceID protocol,
                                                         InterfaceID observerIID) {
    return std::find_if(fAttachments.begin(), fAttachments.end(), [&](const Attachment& a) {
        return a.observer == observer && a.protocol == protocol && a.observerIID == observerIID;
    });
}

const Subject::Attachment* Subject::FindSerial(std::uint64_t serial) const {
    const auto found = std::find_if(fAttachments.begin(), fAttachments.end(),
                                    [serial](const Attachment& a) { return a.serial == serial; });
    return found == fAttachments.end() ? nullptr : &*found;
}

bool16 Subject::HasObserver(IObserver* observer, const InterfaceID& protocol, const InterfaceID& observerIID) {
    return ToBool16(Find(observer, protocol, observerIID) != fAttachments.end());
}

void Subject::AddObserver(IObserver* observer, const InterfaceID& protocol, const InterfaceID& observerIID) {
    // A repeated entry keeps its first place and serial. The same observer under another protocol
    // or observerIID is a separate entry.
    if (!observer || Find(observer, protocol, observerIID) != fAttachments.end()) return;
    fAttachments.push_back({observer, protocol, observerIID, fNextSerial++});
}

void Subject::RemoveObserver(IObserver* observer, const InterfaceID& protocol, const InterfaceID& observerIID) {
    const auto found = Find(observer, protocol, observerIID);
    if (found != fAttachments.end()) fAttachments.erase(found);
}

// Counts entries, not distinct observers: one attached under two observerIIDs counts twice.
std::int32_t Subject::CountObservers(const InterfaceID& protocol) {
    return static_cast<std::int32_t>(std::count_if(fAttachments.begin(), fAttachments.end(),
                                                   [&](const Attachment& a) { return a.protocol == protocol; }));
}

void Subject::Broadcast(MessageID change, const InterfaceID& protocol, void* data) {
    vx::FaultPoint("Broadcast");
    // The caller's protocol may live in an object that a recipient changes or ends.
    const InterfaceID deliveredProtocol = protocol;
    // Serials stay meaningful when the vector reallocates or shifts, unlike pointers or indexes.
    // If serials 1, 2 and 3 are listed and the first observer detaches and re-attaches the second,
    // that one becomes 4, so this broadcast skips 2 and goes on to 3.
    std::vector<std::uint64_t> recipients;
    for (const Attachment& a : fAttachments) {
        if (a.protocol == deliveredProtocol) recipients.push_back(a.serial);
    }
    bool alive = true;
    fRunning.push_back(&alive);
    struct Unregister {
        Subject& subject;
        bool& alive;
        ~Unregister() {
            // Runs on every way out, also by an exception. Once the subject has ended, fRunning is
            // gone and must not be touched.
            if (alive) std::erase(subject.fRunning, &alive);
        }
    } unregister{*this, alive};
    for (std::uint64_t serial : recipients) {
        if (fBlocked) return;
        const Attachment* attachment = FindSerial(serial);
        if (!attachment) continue;
        attachment->observer->HandleChange(change, this, deliveredProtocol, data);
        // This has to come before the next round reads fBlocked, a member of the subject.
        if (!alive) return;
    }
}

void Subject::SetChangesBlocked(bool16 blocked) { fBlocked = ToBool16(blocked != 0); }

bool16 Subject::GetChangesBlocked() { return fBlocked; }

}  // namespace vellix
