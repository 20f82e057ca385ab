// An observer for tests: records every notification and may react to it. It belongs to no
// object, so it counts no references.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "vx/ISubject.h"

namespace vellix::test {

struct Notification {
    MessageID change;
    InterfaceID protocol;
    friend bool operator==(const Notification&, const Notification&) = default;
    friend void PrintTo(const Notification& n, std::ostream* os) {
        *os << std::hex << "{change 0x" << n.change << ", protocol 0x" << n.protocol << "}" << std::dec;
    }
};

class RecordingObserver final : public IObserver {
public:
    IDtUnknown* QueryInterface(InterfaceID) override { return nullptr; }
    void AddRef() override {}
    void Release() override {}
    void HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol, void* data) override {
        received.push_back({change, protocol});
        lastSubject = subject;
        lastData = data;
        if (onChange) onChange(change, protocol);
    }
    void AutoAttach() override {}
    void AutoDetach() override {}
    void SetAttachIID(InterfaceID) override {}
    InterfaceID GetAttachIID() override { return 0; }
    void SetEnabled(bool16) override {}
    bool16 IsEnabled() override { return kTrue16; }

    // Hands back what was received and forgets it.
    std::vector<Notification> Take() { return std::exchange(received, {}); }

    std::vector<Notification> received;
    ISubject* lastSubject = nullptr;
    void* lastData = nullptr;
    std::function<void(MessageID change, InterfaceID protocol)> onChange;
};

}  // namespace vellix::test
