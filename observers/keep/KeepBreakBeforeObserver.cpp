#include "observers/keep/KeepBreakBeforeObserver.h"

#include <array>
#include <optional>

#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "plugin/ImplementationFactory.h"
#include "vx/FactoryFunctions.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IAttributeObserverData.h"
#include "vx/text/IAttrValues.h"
#include "vx/widgets/IControlStates.h"

namespace {
// The drop-down lists "In Next Frame" (value 3) before "On Next Page" (value 2); the
// mapping is its own inverse, but each direction has a table of its own.
constexpr std::array<std::int32_t, 6> kBreakBeforeIndexToValue = {0, 1, 3, 2, 4, 5};
constexpr std::array<std::int32_t, 6> kBreakBeforeValueToIndex = {0, 1, 3, 2, 4, 5};

// Entries beyond the six (an "(Ignore)" entry) and no selection stand for no value.
std::optional<std::int32_t> Lookup(const std::array<std::int32_t, 6>& table, std::int32_t key) {
    if (key < 0 || static_cast<std::size_t>(key) >= table.size()) return std::nullopt;
    return table[static_cast<std::size_t>(key)];
}
}  // namespace

KeepBreakBeforeObserver::KeepBreakBeforeObserver(IDtUnknown* owner) : AttributeObserver(owner) {
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup) return;
    setup->SetAttributeClass(kBreakBeforeAttributeBoss);
    setup->SetValueIID(kEnumAttrValueIID);
    setup->SetApplyID(kKeepApplyID);
    setup->SetControlIID(kStringListIID);
}

KeepBreakBeforeObserver::~KeepBreakBeforeObserver() = default;

bool16 KeepBreakBeforeObserver::ShowValue(IDtUnknown*, bool16) { return kFalse16; }

bool16 KeepBreakBeforeObserver::WriteControlValue(IDtUnknown*) { return kFalse16; }

bool16 KeepBreakBeforeObserver::GetSelectedValue(std::int32_t& value) {
    InterfacePtr<IDropDownSelection> selection(this);
    if (!selection) return kFalse16;
    const std::optional<std::int32_t> selected = Lookup(kBreakBeforeIndexToValue, selection->GetSelectedIndex());
    if (!selected) return kFalse16;
    value = *selected;
    return kTrue16;
}

bool16 KeepBreakBeforeObserver::UpdateFromTarget(IAttributeTarget* target) {
    if (!target) return kFalse16;
    // A drop-down that shows no entry shows no value, which differs from every value.
    bool showsValue = GetSelectedValue(fBreakBefore);
    const std::int32_t count = target->CountValues(kBreakBeforeAttributeBoss);
    if (count == 0) return ClearControl();
    // No mixed state: the drop-down ends showing the last value the target reports.
    bool changed = false;
    for (std::int32_t index = 0; index < count; ++index) {
        auto value =
            InterfacePtr<IEnumAttrValue>::Adopt(target->GetValue(index, kBreakBeforeAttributeBoss, kEnumAttrValueIID));
        if (!value) continue;
        const std::int32_t breakBefore = value->Get();
        if (!showsValue || breakBefore != fBreakBefore) {
            changed = true;
            showsValue = true;
            fBreakBefore = breakBefore;
        }
    }
    if (!changed) return kFalse16;
    const std::optional<std::int32_t> entry = Lookup(kBreakBeforeValueToIndex, fBreakBefore);
    // A value that no entry stands for shows no entry.
    if (!entry) return ClearControl();
    InterfacePtr<IDropDownSelection> selection(this);
    // Without the drop-down's selection nothing was shown.
    if (!selection) return kFalse16;
    selection->Select(*entry, kTrue16, kTrue16);
    return kTrue16;
}

bool16 KeepBreakBeforeObserver::ApplyToTarget(IAttributeTarget* target) {
    if (!target) return kFalse16;
    InterfacePtr<IDropDownSelection> selection(this);
    if (!selection) return kFalse16;
    InterfacePtr<IAttributeObserverData> setup(this);
    if (setup && setup->GetIgnoreAllowed() && RemoveIfUnset(target)) return kTrue16;
    const std::optional<std::int32_t> picked = Lookup(kBreakBeforeIndexToValue, selection->GetSelectedIndex());
    if (!picked || *picked == fBreakBefore) return kFalse16;
    // Taken before the attribute is created: a failed creation is not retried for the same
    // entry until the next update from the target.
    fBreakBefore = *picked;
    auto value = InterfacePtr<IEnumAttrValue>::Adopt(NewAttributeObject(kBreakBeforeAttributeBoss, kEnumAttrValueIID));
    if (!value) return kFalse16;
    value->Set(fBreakBefore);
    return target->Apply(value.get(), kKeepApplyID);
}

namespace {
constinit ImplementationFactory gKeepBreakBeforeObserverFactory(kKeepBreakBeforeObserverImpl,
                                                                &ConstructForOwner<KeepBreakBeforeObserver>,
                                                                &DestroyAndFree<KeepBreakBeforeObserver>, nullptr);
}

ImplementationFactory* KeepBreakBeforeObserverFactory() { return &gKeepBreakBeforeObserverFactory; }
