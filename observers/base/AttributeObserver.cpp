/*
 * Keeps a panel control and an attribute of the panel's target in step, in both directions. An
 * edit of the control goes to the panel as kControlEditedMsg; the panel's kApplyTargetMsg then
 * leads through ApplyFromPanel to ApplyToTarget, where the subclass's WriteControlValue fills a
 * new attribute. Show messages lead through RefreshFromTarget and UpdateFromTarget to the
 * subclass's ShowValue. The fields fInUpdate, fBusyCount and fRefreshing keep values that are
 * being shown from coming back as edits, and messages count only between AutoAttach and
 * AutoDetach.
 */
#include "observers/base/AttributeObserver.h"

#include "plugin/CorvallePlugIn.h"
#include "vx/IImplementationRegistry.h"
#include "vx/IPanelContext.h"
#include "vx/ValueGuard.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IAttributeObserverData.h"
#include "vx/text/AttributeBossUtilities.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IWidgetParent.h"

namespace {
// The drop-down entry that stands for "leave the attribute unset" in ignore mode.
DtString IgnoreEntry() {
    DtString entry(GetSystemScript());
    entry.SetCString("(Ignore)");
    return entry;
}
}  // namespace

// The same kObserverIID goes into the AddObserver, HasObserver and RemoveObserver calls below;
// they have to agree, or detaching would not find what attaching registered.
AttributeObserver::AttributeObserver(IDtUnknown* owner) : CObserver(owner, kObserverIID) {}

AttributeObserver::~AttributeObserver() = default;

InterfacePtr<ISubject> AttributeObserver::FindPanelSubject() {
    InterfacePtr<IWidgetParent> hierarchy(this);
    if (!hierarchy) return {};
    // QueryParentFor returns a reference that belongs to the caller, so it is adopted, not counted
    // a second time.
    auto panel = InterfacePtr<IDtUnknown>::Adopt(hierarchy->QueryParentFor(kAttributePanelIID));
    if (!panel) return {};
    return InterfacePtr<ISubject>(panel.get());
}

void AttributeObserver::AutoAttach() {
    if (fAttached) return;
    // Set before the broadcast below: HandleChange drops messages while this is false, so a panel
    // that answers the broadcast at once with a target to show would go unheard.
    fAttached = kTrue16;
    fControlDisabled = kFalse16;
    InterfacePtr<IAttributeObserverData> setup(this);
    InterfacePtr<ISubject> controlSubject(this);
    if (controlSubject && setup) {
        const InterfaceID protocol = setup->GetControlIID();
        // Asking first keeps a control that already has this observer from registering it twice
        // and reporting one edit two times.
        if (!controlSubject->HasObserver(this, protocol, kObserverIID)) {
            controlSubject->AddObserver(this, protocol, kObserverIID);
        }
    }
    InterfacePtr<ISubject> panelSubject = FindPanelSubject();
    if (panelSubject) {
        if (!panelSubject->HasObserver(this, kAttributePanelProtocol, kObserverIID)) {
            panelSubject->AddObserver(this, kAttributePanelProtocol, kObserverIID);
        }
        EnableControl();
        if (setup) setup->SetForceShow(kTrue16);
        // Comes after the registration and enabling, so the panel hears from an observer that is
        // ready. The data travels as void*, so the receiver has to cast it back to IObserver*, the
        // type it is given here.
        panelSubject->Broadcast(kObserverAttachedMsg, kAttributePanelIID, static_cast<IObserver*>(this));
    }
    CObserver::AutoAttach();
}

void AttributeObserver::AutoDetach() {
    if (!fAttached) return;
    // Cleared first, so that messages arriving during the steps below are already ignored.
    fAttached = kFalse16;
    fControlDisabled = kTrue16;
    CObserver::AutoDetach();
    InterfacePtr<IAttributeObserverData> setup(this);
    InterfacePtr<ISubject> controlSubject(this);
    if (controlSubject && setup) {
        const InterfaceID protocol = setup->GetControlIID();
        if (controlSubject->HasObserver(this, protocol, kObserverIID)) {
            controlSubject->RemoveObserver(this, protocol, kObserverIID);
        }
    }
    InterfacePtr<ISubject> panelSubject = FindPanelSubject();
    if (panelSubject && panelSubject->HasObserver(this, kAttributePanelProtocol, kObserverIID)) {
        panelSubject->RemoveObserver(this, kAttributePanelProtocol, kObserverIID);
    }
}

void AttributeObserver::HandleChange(const MessageID& change, ISubject*, const InterfaceID& protocol, void* data) {
    // Changes this observer makes to its own control while showing a value notify it too. They
    // stop here; otherwise a shown value would be reported to the panel as a user's edit.
    if (fInUpdate || fBusyCount > 0 || !fAttached) return;
    const bool panelMessage = protocol == kAttributePanelProtocol;
    // Enabling and disabling are honoured even while the control is disabled.
    if (panelMessage && change == kEnableObserversMsg) {
        EnableControl();
        return;
    }
    if (panelMessage && change == kDisableObserversMsg) {
        DisableControl();
        return;
    }
    if (fControlDisabled || !IsEnabled()) return;
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup) return;
    // The panel messages below are the sole users of this pointer. A control's own message may
    // carry other data, and its branch leaves the pointer alone.
    auto* target = static_cast<IAttributeTarget*>(data);
    if (panelMessage && change == kApplyTargetMsg) {
        ApplyFromPanel(target);
        return;
    }
    if (protocol == setup->GetControlIID()) {
        // The user changed the control: the panel answers with kApplyTargetMsg, which applies.
        InterfacePtr<ISubject> panelSubject = FindPanelSubject();
        if (panelSubject) panelSubject->Broadcast(kControlEditedMsg, kAttributePanelIID, static_cast<IObserver*>(this));
        return;
    }
    // Set no earlier than this: with fInUpdate on during the broadcast above, a kApplyTargetMsg
    // sent in answer from within it would be dropped at the top of this method and the edit lost.
    const ValueGuard<bool16> inUpdate(fInUpdate, kTrue16);
    if (panelMessage && change == kShowTargetMsg) {
        RefreshFromTarget(target);
    } else if (panelMessage && change == kShowPreparedTargetMsg) {
        ShowPreparedTarget(target, setup->GetAttributeClass());
    }
}

void AttributeObserver::ShowPreparedTarget(IAttributeTarget* target, ClassID attributeClass) {
    if (!target) return;
    InterfacePtr<ISubject> panelSubject = FindPanelSubject();
    InterfacePtr<IPanelContext> context(panelSubject.get());
    if (!context) return;
    // The target is prepared for this one attribute class and the panel's context value, then
    // finished, before RefreshFromTarget reads values from it.
    target->Prepare(attributeClass, context->GetContextValue());
    target->Finish();
    RefreshFromTarget(target);
}

bool16 AttributeObserver::RefreshFromTarget(IAttributeTarget* target) {
    if (!fAttached) return kFalse16;
    // SetBusy below brings the count back on the normal path, say from 0 to 1 to 0. The guard does
    // so when a call in between throws; a count left at 1 would make HandleChange ignore messages
    // from then on.
    const ValueGuard<std::uint32_t> restoreBusy(fBusyCount, fBusyCount);
    SetBusy(kTrue16);
    bool16 result = kFalse16;
    {
        const ValueGuard<bool16> refreshing(fRefreshing, kTrue16);
        if (target) {
            InterfacePtr<IAttributeObserverData> setup(this);
            if (setup) {
                // Both settings have to be stored before EnableControl, which reads the read-only
                // one to decide whether the control may be used.
                setup->SetIgnoreAllowed(target->AllowsIgnore());
                setup->SetTargetReadOnly(target->IsReadOnly());
                InterfacePtr<INumericValidation> validation(this);
                if (validation) {
                    const bool16 ignore = setup->GetIgnoreAllowed();
                    validation->SetIgnoreMode(ignore);
                }
            }
            EnableControl();
            result = UpdateFromTarget(target);
        } else {
            // Without a target the control is emptied and disabled, and the result stays false.
            ClearControl();
            DisableControl();
        }
    }
    SetBusy(kFalse16);
    return result;
}

bool16 AttributeObserver::ApplyFromPanel(IAttributeTarget* target) {
    // During a refresh the control is still being filled from the target, so applying it then
    // would write back a value the user never entered.
    if (fRefreshing || !IsEnabled() || !target || target->IsReadOnly()) return kFalse16;
    return ApplyToTarget(target);
}

// The result tells whether there was a view to set, not whether the control is now enabled: for a
// read-only target or an invalid attribute class the view is disabled, fControlDisabled turns true
// and the call still returns true.
bool16 AttributeObserver::EnableControl() {
    InterfacePtr<IAttributeObserverData> setup(this);
    const bool enable = setup && setup->GetAttributeClass() != kInvalidClass && !setup->GetTargetReadOnly();
    InterfacePtr<IControlView> view(this);
    if (!view) return kFalse16;
    view->Enable(ToBool16(enable), kTrue16);
    fControlDisabled = ToBool16(!enable);
    return kTrue16;
}

bool16 AttributeObserver::DisableControl() {
    InterfacePtr<IControlView> view(this);
    if (!view) return kFalse16;
    view->Disable(kTrue16);
    fControlDisabled = kTrue16;
    return kTrue16;
}

void AttributeObserver::SetBusy(bool16 busy) {
    if (busy) {
        ++fBusyCount;
    } else if (fBusyCount > 0) {
        // The count is unsigned, so going down from 0 would wrap to a huge value and HandleChange
        // would take the observer for busy.
        --fBusyCount;
    }
}

// Shows the first value found and compares the later ones with it. For values 12, 12 and 14, the
// first is kept, the second is equal, the third sets mixed and ends the loop, and ShowValue gets
// 12 with mixed true.
bool16 AttributeObserver::UpdateFromTarget(IAttributeTarget* target) {
    if (!target) {
        ClearControl();
        DisableControl();
        return kFalse16;
    }
    EnableControl();
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup) return kFalse16;
    const ClassID attributeClass = setup->GetAttributeClass();
    const std::int32_t count = target->CountValues(attributeClass);
    // A target without the attribute empties the control but leaves it enabled as set above, so
    // the user can still enter a value.
    if (count == 0) return ClearControl();
    const InterfaceID valueIID = setup->GetValueIID();
    InterfacePtr<IDtUnknown> shown;
    bool16 mixed = kFalse16;
    for (std::int32_t index = 0; index < count && !mixed; ++index) {
        auto value = InterfacePtr<IDtUnknown>::Adopt(target->GetValue(index, attributeClass, valueIID));
        if (!value) continue;
        if (!shown) {
            shown = std::move(value);
        } else if (!AttributeBossUtilities::AttrCompletelyEqual(shown.get(), value.get())) {
            mixed = kTrue16;
        }
    }
    // Reached with nothing when each value came back null; the control then keeps what it shows.
    if (!shown) return kFalse16;
    return ShowValue(shown.get(), mixed);
}

IDtUnknown* AttributeObserver::NewAttributeObject(ClassID attributeClass, const InterfaceID& iid) {
    // Without the application object (before Vellix hands it over, or after it took it
    // back) there is no registry, and nothing is created.
    InterfacePtr<IImplementationRegistry> registry(gApplication);
    if (!registry) return nullptr;
    return registry->CreateObject(attributeClass, iid);
}

bool16 AttributeObserver::ApplyToTarget(IAttributeTarget* target) {
    if (!target) return kFalse16;
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup) return kFalse16;
    const ClassID attributeClass = setup->GetAttributeClass();
    if (attributeClass == kInvalidClass) return kFalse16;
    // Has to come before a new attribute is made: an unset control in ignore mode means removal,
    // not an empty value. When RemoveIfUnset returns false, the value is written as usual.
    if (setup->GetIgnoreAllowed() && RemoveIfUnset(target)) return kTrue16;
    auto attribute = InterfacePtr<IDtUnknown>::Adopt(NewAttributeObject(attributeClass, kRootIID));
    if (!attribute) return kFalse16;
    InterfacePtr<IDtUnknown> valueInterface(attribute.get(), setup->GetValueIID());
    if (!valueInterface) return kFalse16;
    // A refusal by the subclass ends the call before the target is touched; the local pointers
    // release the new attribute.
    if (!WriteControlValue(valueInterface.get())) return kFalse16;
    const ApplyID applyID = setup->GetApplyID();
    return target->Apply(valueInterface.get(), applyID);
}

bool16 AttributeObserver::ClearControl() {
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup) return kFalse16;
    // The control is cleared through the interface it is observed by. When RefreshFromTarget leads
    // here, the notifications these changes send find fBusyCount above zero and are dropped by
    // HandleChange.
    switch (setup->GetControlIID()) {
        case kCheckBoxStateIID: {
            InterfacePtr<ICheckBoxState> box(this);
            if (!box) return kFalse16;
            box->Deselect(kTrue16, kTrue16);
            return kTrue16;
        }
        case kTextValueIID: {
            InterfacePtr<ITextValue> text(this);
            if (!text) return kFalse16;
            text->SetText(DtString(), kTrue16, kTrue16);
            // A numeric box holds a number beside its text, so both are cleared; a plain text
            // control has no INumericValue and skips this.
            InterfacePtr<INumericValue> number(this);
            if (number) number->ClearNumber(kTrue16, kTrue16, kTrue16);
            return kTrue16;
        }
        case kListSelectionIID: {
            InterfacePtr<IListSelection> list(this);
            if (!list) return kFalse16;
            // Index -1 selects nothing; IsControlUnset reads an index below 0 as unset.
            list->Select(-1, kTrue16, kFalse16);
            return kTrue16;
        }
        case kTriStateIID: {
            InterfacePtr<ITriState> box(this);
            if (!box) return kFalse16;
            // The unset state of a three-state box is mixed, not off. A box that is mixed already
            // is turned off first, so that SetMixed changes it again.
            if (box->IsMixed()) box->Deselect(kTrue16, kTrue16);
            box->SetMixed(kTrue16, kTrue16);
            return kTrue16;
        }
        case kDropDownSelectionIID:
        case kStringListIID: {
            // A drop-down observed through its entry list is cleared through its selection.
            InterfacePtr<IDropDownSelection> selection(this);
            if (!selection) return kFalse16;
            // The selection notifies only when it is the interface this observer is set up for,
            // not when the entry list is.
            const bool16 notify = ToBool16(setup->GetControlIID() == kDropDownSelectionIID);
            selection->Deselect(kTrue16, notify);
            return kTrue16;
        }
        default:
            return kFalse16;
    }
}

bool16 AttributeObserver::RemoveIfUnset(IAttributeTarget* target) {
    if (!target) return kFalse16;
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup || !setup->GetIgnoreAllowed()) return kFalse16;
    const ClassID attributeClass = setup->GetAttributeClass();
    const bool present = target->CountValues(attributeClass) != 0;
    // For a drop-down observed through its entry list this call can add or remove the ignore
    // entry, so it is more than a question and should run once per apply.
    if (!IsControlUnset(setup->GetControlIID())) return kFalse16;
    // True also when the target has no such attribute: nothing needs removing, and ApplyToTarget
    // must stop there instead of writing a value.
    return present ? target->RemoveAttribute(attributeClass) : kTrue16;
}

bool16 AttributeObserver::IsControlUnset(InterfaceID controlIID) {
    switch (controlIID) {
        case kTextValueIID: {
            InterfacePtr<ITextValue> text(this);
            return ToBool16(text && text->GetText().IsEmpty());
        }
        case kListSelectionIID: {
            InterfacePtr<IListSelection> list(this);
            return ToBool16(list && list->GetSelectedIndex() < 0);
        }
        case kTriStateIID: {
            InterfacePtr<ITriState> box(this);
            return ToBool16(box && box->IsMixed());
        }
        case kDropDownSelectionIID: {
            InterfacePtr<IDropDownSelection> selection(this);
            return ToBool16(selection && selection->GetSelectedIndex() < 0);
        }
        case kStringListIID:
            return IsIgnoreEntryChosen();
        case kUIDListValueIID: {
            InterfacePtr<IUIDListValue> control(this);
            if (!control) return kFalse16;
            // A missing list counts as unset just like an empty one.
            const UIDListCopy list(control->GetList());
            return ToBool16(!list || list->IsEmpty());
        }
        default:
            // A two-state check box is never unset; other kinds have no unset state.
            return kFalse16;
    }
}

// With two entries and index 1 selected, the first call finds no ignore entry, adds it at index 2,
// selects 1 again and returns false. If the user then picks index 2, the next call finds the entry
// at the selected index, removes it and returns true. No selection at all also counts as ignore.
bool16 AttributeObserver::IsIgnoreEntryChosen() {
    InterfacePtr<IDropDownSelection> selection(this);
    if (!selection) return kFalse16;
    const std::int32_t selected = selection->GetSelectedIndex();
    if (selected < 0) return kTrue16;
    InterfacePtr<IStringList> entries(this);
    if (!entries) return kFalse16;
    const DtString ignoreEntry = IgnoreEntry();
    const std::int32_t found = entries->FindString(ignoreEntry);
    if (found < 0) {
        // Offer the entry at the end; adding may move the selection, so select again.
        entries->AddString(ignoreEntry, IStringList::kAtEnd, kFalse16, kFalse16);
        selection->Select(selected, kFalse16, kFalse16);
        return kFalse16;
    }
    if (found != selected) return kFalse16;
    // The flags are off because this observer may be listening to this very list, and a
    // notification would come back as another edit.
    entries->RemoveString(found, kFalse16, kFalse16);
    return kTrue16;
}

// The reserved operations do nothing and return false or null, but they need bodies, since the
// class's table holds an entry for each of them.
bool16 AttributeObserver::Reserved19() { return kFalse16; }
bool16 AttributeObserver::Reserved20() { return kFalse16; }
bool16 AttributeObserver::Reserved21() { return kFalse16; }
bool16 AttributeObserver::Reserved22() { return kFalse16; }
bool16 AttributeObserver::Reserved23() { return kFalse16; }
bool16 AttributeObserver::Reserved24() { return kFalse16; }
void AttributeObserver::Reserved25() {}
void AttributeObserver::Reserved26() {}
void AttributeObserver::Reserved27() {}
void AttributeObserver::Reserved28() {}
bool16 AttributeObserver::Reserved29(std::uint32_t) { return kFalse16; }
bool16 AttributeObserver::Reserved30() { return kFalse16; }
bool16 AttributeObserver::Reserved31(std::uint32_t) { return kFalse16; }
void* AttributeObserver::Reserved32(std::uint32_t) { return nullptr; }
void* AttributeObserver::Reserved33(std::uint32_t) { return nullptr; }
bool16 AttributeObserver::Reserved34() { return kFalse16; }
void AttributeObserver::Reserved35(std::uint32_t) {}
bool16 AttributeObserver::Reserved36(std::uint32_t) { return kFalse16; }
bool16 AttributeObserver::Reserved37() { return kFalse16; }
void* AttributeObserver::Reserved38() { return nullptr; }
void* AttributeObserver::Reserved39() { return nullptr; }
