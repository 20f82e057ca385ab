// The number of lines kept together at the start of a paragraph (the box behind "Start:").
// The box is enabled only while the selection keeps its lines together and is in
// start/end mode.
#pragma once

#include "observers/base/EditBoxAttributeObserver.h"

class KeepFirstNLinesObserver : public EditBoxAttributeObserver {
public:
    explicit KeepFirstNLinesObserver(IDtUnknown* owner);
    ~KeepFirstNLinesObserver() override;

    void HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol, void* data) override;
    void AutoAttach() override;
    void AutoDetach() override;
    bool16 UpdateFromTarget(IAttributeTarget* target) override;

    bool16 StartEndMode() const { return fStartEndMode; }

private:
    // Whether the selection's keep-all-lines attribute is false; the box may be enabled
    // only while it is true.
    bool16 fStartEndMode = kFalse16;
};
