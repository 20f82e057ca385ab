// The "Keep Lines Together" check box. Each time it shows a value it tells the dependent
// controls whether the selection keeps its lines together (kKeepTogetherStateMsg).
#pragma once

#include "observers/base/TriStateCheckBoxAttributeObserver.h"

class KeepTogetherObserver : public TriStateCheckBoxAttributeObserver {
public:
    explicit KeepTogetherObserver(IDtUnknown* owner);
    ~KeepTogetherObserver() override;

    void HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol, void* data) override;
    void AutoAttach() override;
    void AutoDetach() override;
    bool16 ShowValue(IDtUnknown* value, bool16 mixed) override;
};
