/*
 * Combines two facts about the selection, its start/end mode and its keep-together state, into the
 * box's enabled state. The mode is remembered in fStartEndMode, set either by a private message or
 * by a fresh read of the target. The keep-together message then consults it, so a mode message has
 * to come first for its mode to count.
 */
#include "observers/keep/KeepStartEndBoxObserver.h"

#include "observers/keep/KeepCoupling.h"
#include "plugin/CorvalleID.h"
#include "vx/ids/VellixIDs.h"

KeepStartEndBoxObserver::KeepStartEndBoxObserver(IDtUnknown* owner, const ClassID& attributeClass)
    : EditBoxAttributeObserver(owner) {
    SetKeepAttribute(*this, attributeClass, kInt16AttrValueIID);
}

KeepStartEndBoxObserver::~KeepStartEndBoxObserver() = default;

void KeepStartEndBoxObserver::AutoAttach() {
    const InterfacePtr<ISubject> panel = AttachToKeepMessages(*this);
    EditBoxAttributeObserver::AutoAttach();
}

void KeepStartEndBoxObserver::AutoDetach() {
    const InterfacePtr<ISubject> panel = DetachFromKeepMessages(*this);
    EditBoxAttributeObserver::AutoDetach();
}

void KeepStartEndBoxObserver::HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol,
                                           void* data) {
    // A mode message dropped here leaves fStartEndMode at its earlier value.
    if (fBusyCount > 0) return;
    if (protocol == kCorvallePrefix && change == kStartEndModeMsg) {
        // Nothing on the screen changes until the keep-together state arrives.
        if (const auto mode = KeepMessageFlag(data)) fStartEndMode = *mode;
        return;
    }
    if (protocol == kCorvallePrefix && change == kKeepTogetherStateMsg) {
        if (const auto keepTogether = KeepMessageFlag(data)) {
            // Both conditions are needed: mode on with keep-together on enables the box, while
            // mode off passes kFalse16 whatever the message says.
            EnableFromKeepMessage(*this, fStartEndMode ? *keepTogether : kFalse16);
        }
        return;
    }
    EditBoxAttributeObserver::HandleChange(change, subject, protocol, data);
}

bool16 KeepStartEndBoxObserver::UpdateFromTarget(IAttributeTarget* target) {
    if (!target) return kFalse16;
    bool16 mode = kFalse16;
    // No value or several leave the mode false: a selection with both true and false values counts
    // 2 and ends disabled.
    if (target->CountValues(kKeepAllLinesAttributeBoss) == 1) {
        const auto keepAllLines =
            InterfacePtr<IBoolAttrValue>::Adopt(target->GetValue(0, kKeepAllLinesAttributeBoss, kBoolAttrValueIID));
        // Leaves before the mode is stored or the number shown, so the previous state of both
        // stands.
        if (!keepAllLines) return kFalse16;
        mode = ToBool16(!keepAllLines->Get());
    }
    // Stored before the base updates, so that code reached from there reads the new mode.
    fStartEndMode = mode;
    const bool16 result = EditBoxAttributeObserver::UpdateFromTarget(target);
    // Has to follow the base update, which might otherwise leave the box enabled. The result
    // returned is still the base's own.
    if (!mode) DisableControl();
    return result;
}
