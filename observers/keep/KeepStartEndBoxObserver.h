// What the two start/end line-count boxes ("Start:" and "End:") share: they attach to the
// private messages, enable themselves only while the selection keeps its lines together
// and is in start/end mode, and show their number by the edit-box rules. Each box names its
// own attribute; this class adds no operation to the edit box's table.
#pragma once

#include "observers/base/EditBoxAttributeObserver.h"

class KeepStartEndBoxObserver : public EditBoxAttributeObserver {
public:
    ~KeepStartEndBoxObserver() override;

    void HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol, void* data) override;
    void AutoAttach() override;
    void AutoDetach() override;
    // Takes the mode from the selection, shows the number, and ends disabled unless the
    // selection is in start/end mode (exactly one keep-all-lines value, and it is false).
    bool16 UpdateFromTarget(IAttributeTarget* target) override;

    bool16 StartEndMode() const { return fStartEndMode; }

protected:
    // Binds the box to its number-of-lines attribute.
    KeepStartEndBoxObserver(IDtUnknown* owner, const ClassID& attributeClass);

private:
    // Whether the selection's keep-all-lines attribute is false; the box may be enabled
    // only while it is true.
    bool16 fStartEndMode = kFalse16;
};
