/*
 * Carries out what a user does to a widget: clicking, typing, stepping a number, picking an entry,
 * selecting items or choosing objects. Each action looks up the interfaces it needs, turns down a
 * widget that is hidden or disabled, checks any input and only then changes the state. A refused
 * action therefore leaves the widget as it was. PressArrowKey ends in TypeText, so a stepped
 * number meets the same length and range checks as a typed one.
 */
#include "widgets/UserActions.h"

#include <set>
#include <string>

#include "objects/HostObject.h"
#include "objects/ObjectModel.h"
#include "vx/IObjectInfo.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IWidgetData.h"
#include "widgets/ControlNotification.h"
#include "widgets/NumberText.h"

namespace vellix {
namespace {

bool CanReach(IDtUnknown* widget) {
    InterfacePtr<IControlView> view(widget);
    return view && view->IsVisible() && view->IsEnabled();
}

bool IsRadioButton(IDtUnknown* widget) {
    InterfacePtr<IObjectInfo> info(widget);
    ObjectModel* model = ModelOf(widget);
    return info && model && model->Classes().IsDerivedFrom(info->GetClassID(), kRadioButtonWidgetBoss);
}

std::set<std::int32_t> SelectedItems(IListSelection& list) {
    std::set<std::int32_t> selected;
    for (std::int32_t i = 0; i < list.CountItems(); ++i) {
        if (list.IsSelected(i)) selected.insert(i);
    }
    return selected;
}

}  // namespace

bool ClickControl(IDtUnknown* widget) {
    if (!CanReach(widget)) return false;
    if (InterfacePtr<ICheckBoxState> state(widget); state) {
        // Radio buttons have check box state too, so the class decides: a click selects a radio
        // button and never toggles it off, while a check box flips.
        if (IsRadioButton(widget)) {
            state->Select(kTrue16, kTrue16);
        } else {
            state->Toggle(kTrue16, kTrue16);
        }
        return true;
    }
    if (InterfacePtr<IButtonKind> button(widget); button) {
        // A button has no value to change, so the click itself is broadcast.
        NotifyControlChange(widget, kControlTurnedOnMsg, {kButtonKindIID});
        return true;
    }
    return false;
}

EntryResult TypeText(IDtUnknown* editBox, const DtString& text) {
    InterfacePtr<ITextValue> value(editBox);
    InterfacePtr<IEditBoxData> data(editBox);
    if (!value || !data || !CanReach(editBox)) return {};
    // A maximum length of 0 means no limit.
    if (data->GetMaxLength() != 0 && text.Length() > data->GetMaxLength()) {
        return {false, DtString::FromUTF8("Enter at most " + std::to_string(data->GetMaxLength()) + " characters.")};
    }
    // Validation is optional: an edit box without it takes any text that fits. The text must pass
    // before SetText, which stores what it is given.
    if (InterfacePtr<INumericValidation> validation(editBox); validation) {
        DtString refusal = validation->Validate(text);
        if (!refusal.IsEmpty()) return {false, std::move(refusal)};
    }
    value->SetText(text, kTrue16, kTrue16);
    return {true, {}};
}

EntryResult PressArrowKey(IDtUnknown* editBox, ArrowKey key, bool largeStep) {
    InterfacePtr<INumericValue> number(editBox);
    if (!number) return {};
    InterfacePtr<IEditBoxData> data(editBox);
    const double step = !data ? 1.0 : largeStep ? data->GetLargeStep() : data->GetSmallStep();
    bool16 error = kFalse16;
    const double current = number->GetNumber(&error, 0);
    // A blank or invalid box steps from 0: with a step of 0.5, up gives "0.5" and down "-0.5".
    const double start = error ? 0.0 : current;
    return TypeText(editBox, FormatNumber(key == ArrowKey::kUp ? start + step : start - step));
}

bool PickEntry(IDtUnknown* dropDown, std::int32_t index) {
    InterfacePtr<IDropDownSelection> selection(dropDown);
    InterfacePtr<IStringList> entries(dropDown);
    if (!selection || !entries || !CanReach(dropDown)) return false;
    if (index < 0 || index >= entries->CountStrings()) return false;
    selection->Select(index, kTrue16, kTrue16);
    return true;
}

bool SelectItems(IDtUnknown* listBox, std::span<const std::int32_t> indexes) {
    InterfacePtr<IListSelection> list(listBox);
    if (!list || !CanReach(listBox)) return false;
    // The set merges repeated indexes, so {3, 3} counts as one item and is accepted by a
    // single-selection list. All indexes are checked before the old selection is touched.
    const std::set<std::int32_t> wanted(indexes.begin(), indexes.end());
    for (std::int32_t index : wanted) {
        if (index < 0 || index >= list->CountItems()) return false;
    }
    if (wanted.size() > 1 && !list->GetMultipleSelection()) return false;
    const std::set<std::int32_t> before = SelectedItems(*list);
    // The steps stay quiet; the user's selection is one change.
    list->DeselectAll(kTrue16, kFalse16);
    // Runs over the indexes as given, not the sorted set, because the order decides the anchor:
    // {5, 2} selects both items and leaves the anchor on 2.
    for (std::int32_t index : indexes) list->AddToSelection(index, kTrue16, kFalse16);
    // Compared with the selection from before the clearing, so choosing the same items again
    // broadcasts nothing.
    if (SelectedItems(*list) != before) NotifyControlChange(listBox, kControlValueChangedMsg, {kListSelectionIID});
    return true;
}

bool ChooseObjects(IDtUnknown* control, const UIDList& objects) {
    InterfacePtr<IUIDListValue> value(control);
    if (!value || !CanReach(control)) return false;
    value->SetList(objects, kTrue16, kTrue16);
    return true;
}

}  // namespace vellix
