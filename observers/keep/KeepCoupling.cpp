#include "observers/keep/KeepCoupling.h"

#include "plugin/CorvalleID.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IAttributeObserverData.h"
#include "vx/widgets/IControlView.h"

namespace {
// Tolerance of the range test on the button's state.
constexpr double kRangeTolerance = 1e-8;
// The protocol of the private messages.
constexpr InterfaceID kKeepMessagesProtocol = kCorvallePrefix;
}  // namespace

void SetKeepAttribute(AttributeObserver& observer, const ClassID& attributeClass, const InterfaceID& valueIID) {
    InterfacePtr<IAttributeObserverData> setup(&observer, kAttributeObserverDataIID);
    if (!setup) return;
    setup->SetAttributeClass(attributeClass);
    setup->SetValueIID(valueIID);
    setup->SetApplyID(kKeepApplyID);
}

InterfacePtr<ISubject> AttachToKeepMessages(AttributeObserver& observer) {
    InterfacePtr<ISubject> panel = observer.FindPanelSubject();
    if (panel && !panel->HasObserver(&observer, kKeepMessagesProtocol, kObserverIID)) {
        panel->AddObserver(&observer, kKeepMessagesProtocol, kObserverIID);
    }
    return panel;
}

InterfacePtr<ISubject> DetachFromKeepMessages(AttributeObserver& observer) {
    InterfacePtr<ISubject> panel = observer.FindPanelSubject();
    if (panel && panel->HasObserver(&observer, kKeepMessagesProtocol, kObserverIID)) {
        panel->RemoveObserver(&observer, kKeepMessagesProtocol, kObserverIID);
    }
    return panel;
}

InterfacePtr<ISubject> BroadcastKeepMessage(AttributeObserver& observer, MessageID message, bool16 flag) {
    InterfacePtr<ISubject> panel = observer.FindPanelSubject();
    // The flag lives here, so every receiver handles the message before Broadcast returns.
    if (panel) panel->Broadcast(message, kKeepMessagesProtocol, &flag);
    return panel;
}

std::optional<bool16> KeepMessageFlag(const void* data) {
    if (!data) return std::nullopt;
    return *static_cast<const bool16*>(data);
}

void EnableFromKeepMessage(AttributeObserver& observer, bool16 enable) {
    InterfacePtr<IControlView> view(&observer, kControlViewIID);
    if (view) view->Enable(enable, kTrue16);
}

bool HandleStartEndBoxMessage(AttributeObserver& box, bool16& startEndMode, MessageID change, InterfaceID protocol,
                              const void* data) {
    if (protocol != kKeepMessagesProtocol) return false;
    if (change == kStartEndModeMsg) {
        // Nothing on the screen changes until the keep-together state arrives.
        if (const auto mode = KeepMessageFlag(data)) startEndMode = *mode;
        return true;
    }
    if (change == kKeepTogetherStateMsg) {
        if (const auto keepTogether = KeepMessageFlag(data)) {
            EnableFromKeepMessage(box, startEndMode ? *keepTogether : kFalse16);
        }
        return true;
    }
    return false;
}

bool16 UpdateStartEndBox(EditBoxAttributeObserver& box, bool16& startEndMode, IAttributeTarget* target) {
    if (!target) return kFalse16;
    bool16 mode = kFalse16;
    if (target->CountValues(kKeepAllLinesAttributeBoss) == 1) {
        InterfacePtr<IBoolAttrValue> keepAllLines(
            static_cast<IBoolAttrValue*>(target->GetValue(0, kKeepAllLinesAttributeBoss, kBoolAttrValueIID)));
        if (!keepAllLines) return kFalse16;
        mode = ToBool16(!keepAllLines->Get());
    }
    startEndMode = mode;
    const bool16 result = box.EditBoxAttributeObserver::UpdateFromTarget(target);
    if (!mode) box.DisableControl();
    return result;
}

InterfacePtr<IBoolAttrValue> ChosenButtonValue(CheckBoxAttributeObserver& button, IDtUnknown* attribute,
                                               bool16& state) {
    InterfacePtr<IAttributeObserverData> setup(&button, kAttributeObserverDataIID);
    if (!setup) return {};
    InterfacePtr<IBoolAttrValue> value(attribute, setup->GetValueIID());
    if (!value) return {};
    state = button.IsControlOn();
    const double number = state;
    if (number < setup->GetMinimum() - kRangeTolerance || number > setup->GetMaximum() + kRangeTolerance) return {};
    // A button that is off applies nothing: only the chosen one of the pair writes.
    if (state == kFalse16) return {};
    return value;
}
