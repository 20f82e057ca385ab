/*
 * Makes the host build the test's own widgets and observers, and records what reaches them.
 * RegisterTestClasses gives the object model one factory for each implementation ID and then class
 * descriptions that bind those IDs to interfaces, so a widget of such a class comes with the
 * probes and wrappers defined here. A recording class first writes the call to CallLog and then
 * passes it to the real implementation, so the widget goes on working. The probes bind themselves
 * to an attribute in their constructors, through the setup interface of their own object. CallLog
 * is one list for the whole program, and nothing here empties it.
 */
#include "TestClasses.h"

#include <sstream>

#include "HostIDs.h"
#include "objects/HostFactory.h"
#include "plugin/CorvalleID.h"
#include "vx/ImplementationOf.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IAttributeObserverData.h"
#include "vx/text/AttributeValues.h"
#include "vx/text/IAttrValues.h"
#include "vx/widgets/CControlView.h"
#include "widgets/CheckBoxState.h"
#include "widgets/DropDownList.h"
#include "widgets/NumericEditBox.h"
#include "widgets/TextValue.h"

namespace observertest {
namespace {

// Each ID joins a factory to the class descriptions that bind it, both in RegisterTestClasses; a
// new implementation needs an entry in each place.
constexpr ImplementationID kProbeObserverImpl = 0x7E80;
constexpr ImplementationID kTriStateProbeImpl = 0x7E81;
constexpr ImplementationID kCheckBoxProbeImpl = 0x7E82;
constexpr ImplementationID kEditBoxProbeImpl = 0x7E83;
constexpr ImplementationID kRecordingDropDownImpl = 0x7E84;
constexpr ImplementationID kRecordingTriStateImpl = 0x7E85;
constexpr ImplementationID kRecordingTextValueImpl = 0x7E86;
constexpr ImplementationID kRecordingNumericValueImpl = 0x7E87;
constexpr ImplementationID kWideEnumValueImpl = 0x7E88;
constexpr ImplementationID kRecordingControlViewImpl = 0x7E89;

// The arguments are all doubles so that indexes, flags and numbers fit one list. The stream's
// default format writes a whole number without a decimal point, so Select with {3, 1, 1} gives
// "Select(3,1,1)". Beyond six significant digits it rounds: 1234567 would come out as 1.23457e+06.
void Note(const std::string& call, std::initializer_list<double> arguments) {
    std::ostringstream text;
    text << call << '(';
    const char* separator = "";
    for (double argument : arguments) {
        text << separator << argument;
        separator = ",";
    }
    text << ')';
    CallLog().push_back(text.str());
}

// Asks the observer's own object for its setup data, so it works only in a class that binds
// kAttributeObserverDataIID beside the observer, as Observed does for the probes.
void SetKeepAttributeClass(AttributeObserver& observer, ClassID attributeClass) {
    InterfacePtr<IAttributeObserverData> setup(&observer);
    setup->SetAttributeClass(attributeClass);
}

// The wrapper and the real selection inside it get the same owner, so fReal acts for the widget
// that the wrapper belongs to. A test can then read the flags from CallLog and the effect from the
// widget.
class RecordingDropDownSelection final : public ImplementationOf<IDropDownSelection> {
public:
    explicit RecordingDropDownSelection(IDtUnknown* owner) : ImplementationOf(owner), fReal(owner) {}
    void Select(std::int32_t index, bool16 invalidate, bool16 notify) override {
        // Noted before it is passed on, so that any recorded call which this one sets off by
        // notifying comes after it in the log.
        Note("Select", {double(index), double(invalidate), double(notify)});
        fReal.Select(index, invalidate, notify);
    }
    void Deselect(bool16 invalidate, bool16 notify) override {
        Note("Deselect", {double(invalidate), double(notify)});
        fReal.Deselect(invalidate, notify);
    }
    // The queries pass through unrecorded, so the log holds only calls that change the control.
    bool16 HasSelection() override { return fReal.HasSelection(); }
    std::int32_t GetSelectedIndex() override { return fReal.GetSelectedIndex(); }

private:
    vellix::DropDownSelection fReal;
};

// There is no index here, so selecting logs two arguments, as in "Select(1,1)", where the
// drop-down logs three. The setters log under their own names, which tells a mixed state from a
// cleared one.
class RecordingTriState final : public ImplementationOf<ITriState> {
public:
    explicit RecordingTriState(IDtUnknown* owner) : ImplementationOf(owner), fReal(owner) {}
    void Select(bool16 invalidate, bool16 notify) override {
        Note("Select", {double(invalidate), double(notify)});
        fReal.Select(invalidate, notify);
    }
    void Deselect(bool16 invalidate, bool16 notify) override {
        Note("Deselect", {double(invalidate), double(notify)});
        fReal.Deselect(invalidate, notify);
    }
    void SetMixed(bool16 invalidate, bool16 notify) override {
        Note("SetMixed", {double(invalidate), double(notify)});
        fReal.SetMixed(invalidate, notify);
    }
    State GetState() override { return fReal.GetState(); }
    bool16 IsSelected() override { return fReal.IsSelected(); }
    bool16 IsDeselected() override { return fReal.IsDeselected(); }
    bool16 IsMixed() override { return fReal.IsMixed(); }

private:
    vellix::TriState fReal;
};

class RecordingTextValue final : public ImplementationOf<ITextValue> {
public:
    explicit RecordingTextValue(IDtUnknown* owner) : ImplementationOf(owner), fReal(owner) {}
    void SetText(const DtString& text, bool16 invalidate, bool16 notify) override {
        // Note takes only numbers, so this entry is put together by hand in the same form: the
        // text 4 with both flags set gives SetText("4",1,1). Quotes inside the text are not
        // escaped.
        CallLog().push_back("SetText(\"" + text.ToUTF8() + "\"," + std::to_string(invalidate) + "," +
                            std::to_string(notify) + ")");
        fReal.SetText(text, invalidate, notify);
    }
    const DtString& GetText() override { return fReal.GetText(); }

private:
    vellix::TextValue fReal;
};

class RecordingNumericValue final : public ImplementationOf<INumericValue> {
public:
    explicit RecordingNumericValue(IDtUnknown* owner) : ImplementationOf(owner), fReal(owner) {}
    double GetNumber(bool16* error, std::int32_t reserved) override { return fReal.GetNumber(error, reserved); }
    void SetNumber(const double& number, bool16 invalidate, bool16 notify) override {
        Note("SetNumber", {number, double(invalidate), double(notify)});
        fReal.SetNumber(number, invalidate, notify);
    }
    bool16 HasNumber() override { return fReal.HasNumber(); }
    void ClearNumber(bool16 invalidate, bool16 notify, bool16 clearText) override {
        // The flags keep the order of the parameters, so the last one logged tells whether the
        // text was to be cleared too.
        Note("ClearNumber", {double(invalidate), double(notify), double(clearText)});
        fReal.ClearNumber(invalidate, notify, clearText);
    }
    std::int32_t GetNumberState() override { return fReal.GetNumberState(); }

private:
    vellix::NumericValue fReal;
};

// Extends the view instead of wrapping one: everything but enabling and disabling is inherited and
// goes unrecorded.
class RecordingControlView final : public CControlView {
public:
    explicit RecordingControlView(IDtUnknown* owner) : CControlView(owner) {}
    void Enable(bool16 enable, bool16 invalidate) override {
        Note("Enable", {double(enable), double(invalidate)});
        CControlView::Enable(enable, invalidate);
    }
    // As the base does, without recording the Enable that it calls.
    void Disable(bool16 invalidate) override {
        Note("Disable", {double(invalidate)});
        // The class name gets past the override above; a plain Enable call would add a second
        // entry, "Enable(0,1)", after "Disable(1)".
        CControlView::Enable(kFalse16, invalidate);
    }
};

// Set takes any number unchecked and Get gives the same one back; a new object holds 0.
class WideEnumValue final : public ImplementationOf<IEnumAttrValue> {
public:
    explicit WideEnumValue(IDtUnknown* owner) : ImplementationOf(owner) {}
    void Set(std::int32_t value) override { fValue = value; }
    std::int32_t Get() override { return fValue; }

private:
    std::int32_t fValue = 0;
};

// The two bindings that put an observer on a widget class: the observer, and the setup data that
// names its attribute. The control's own interfaces come from the class that the description is
// based on.
std::vector<vellix::ClassBinding> Observed(ImplementationID observer) {
    return {{kObserverIID, observer}, {kAttributeObserverDataIID, kAttributeObserverDataImpl}};
}

}  // namespace

// The list is made at the first call and lasts until the program ends. It is returned by reference
// so that a test can clear it before the calls it wants to compare.
std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

ProbeObserver::ProbeObserver(IDtUnknown* owner) : AttributeObserver(owner) {
    InterfacePtr<IAttributeObserverData> setup(this);
    // The edit box's number range, on an object that has no control.
    AttributeObserverSetup record = EditBoxAttributeObserver::SetupRecord();
    // RegisterTestClasses puts this one observer on seven kinds of control, so the control
    // interface of the edit box's record is replaced.
    record.fControlIID = kRootIID;
    record.fAttributeClass = kKeepWithNextNLinesAttributeBoss;
    setup->SetUp(&record);
}

bool16 ProbeObserver::ShowValue(IDtUnknown* value, bool16 mixed) {
    // Keeps the number that was read and not the pointer, so the record stays usable after the
    // attribute object is gone.
    fShown.push_back({vx::ReadAttributeValue(value), mixed});
    return kTrue16;
}

bool16 ProbeObserver::WriteControlValue(IDtUnknown* valueInterface) {
    // An empty fWrite stops the expression before it is dereferenced: the interface is left
    // untouched and the result is false. With 4 in fWrite, 4 is written and the result tells
    // whether that succeeded.
    return ToBool16(fWrite && vx::WriteAttributeValue(valueInterface, *fWrite));
}

TriStateProbe::TriStateProbe(IDtUnknown* owner) : TriStateCheckBoxAttributeObserver(owner) {
    SetKeepAttributeClass(*this, kKeepTogetherAttributeBoss);
}

// Bound to the same attribute as TriStateProbe, so a test can show both check box bases the same
// values.
CheckBoxProbe::CheckBoxProbe(IDtUnknown* owner) : CheckBoxAttributeObserver(owner) {
    SetKeepAttributeClass(*this, kKeepTogetherAttributeBoss);
}

EditBoxProbe::EditBoxProbe(IDtUnknown* owner) : EditBoxAttributeObserver(owner) {
    SetKeepAttributeClass(*this, kKeepWithNextNLinesAttributeBoss);
}

void RegisterTestClasses(vellix::ObjectModel& objects) {
    using vellix::HostFactory;
    for (const vellix::Factory& factory : {
             HostFactory<ProbeObserver>(kProbeObserverImpl),
             HostFactory<TriStateProbe>(kTriStateProbeImpl),
             HostFactory<CheckBoxProbe>(kCheckBoxProbeImpl),
             HostFactory<EditBoxProbe>(kEditBoxProbeImpl),
             HostFactory<RecordingDropDownSelection>(kRecordingDropDownImpl),
             HostFactory<RecordingTriState>(kRecordingTriStateImpl),
             HostFactory<RecordingTextValue>(kRecordingTextValueImpl),
             HostFactory<RecordingNumericValue>(kRecordingNumericValueImpl),
             HostFactory<WideEnumValue>(kWideEnumValueImpl),
             HostFactory<RecordingControlView>(kRecordingControlViewImpl),
         }) {
        objects.Factories().Register(factory);
    }
    // A row holds a name, left empty here, the class ID, the class it is based on (kInvalidClass
    // for none) and its bindings. The recording rows bind an interface that their base already
    // has, so the wrapper takes the place of the real one while the observer is inherited.
    // kPanelWithoutContextBoss has no base, so it has just the five interfaces listed.
    const std::vector<vellix::ClassDescription> classes = {
        {"",
         kTwoStateWidgetBoss,
         kInvalidClass,
         {{kControlViewIID, vellix::kControlViewImpl},
          {kSubjectIID, vellix::kSubjectImpl},
          {kWidgetParentIID, vellix::kWidgetParentImpl},
          {kCheckBoxStateIID, vellix::kCheckBoxStateImpl}}},
        {"", kProbeListBoss, vellix::kListBoxWidgetBoss, Observed(kProbeObserverImpl)},
        {"", kProbeUIDListBoss, vellix::kUIDListWidgetBoss, Observed(kProbeObserverImpl)},
        {"", kProbeTextBoss, kStaticTextWidgetBoss, Observed(kProbeObserverImpl)},
        {"", kProbeCheckBoxBoss, kCheckBoxWidgetBoss, Observed(kProbeObserverImpl)},
        {"", kProbeDropDownBoss, kDropDownListWidgetBoss, Observed(kProbeObserverImpl)},
        {"", kProbeNumericBoss, kNumericEditBoxWidgetBoss, Observed(kProbeObserverImpl)},
        {"", kProbeTwoStateBoss, kTwoStateWidgetBoss, Observed(kProbeObserverImpl)},
        {"", kTriStateOnTwoStateBoss, kTwoStateWidgetBoss, Observed(kTriStateProbeImpl)},
        {"", kTriStateOnCheckBoxBoss, kCheckBoxWidgetBoss, Observed(kTriStateProbeImpl)},
        {"", kCheckBoxOnCheckBoxBoss, kCheckBoxWidgetBoss, Observed(kCheckBoxProbeImpl)},
        {"", kEditBoxOnTextBoss, kStaticTextWidgetBoss, Observed(kEditBoxProbeImpl)},
        {"",
         kRecordingBreakBeforeBoss,
         kKeepBreakBeforeObserverBoss,
         {{kDropDownSelectionIID, kRecordingDropDownImpl}}},
        {"", kRecordingKeepTogetherBoss, kKeepTogetherObserverBoss, {{kTriStateIID, kRecordingTriStateImpl}}},
        {"", kRecordingTextBoxBoss, kEditBoxOnTextBoss, {{kTextValueIID, kRecordingTextValueImpl}}},
        {"",
         kRecordingKeepWithNextBoss,
         kKeepWithNextNLinesObserverBoss,
         {{kNumericValueIID, kRecordingNumericValueImpl}}},
        {"",
         kRecordingViewKeepWithNextBoss,
         kKeepWithNextNLinesObserverBoss,
         {{kControlViewIID, kRecordingControlViewImpl}}},
        {"",
         kPanelWithoutContextBoss,
         kInvalidClass,
         {{kControlViewIID, vellix::kPanelViewImpl},
          {kSubjectIID, vellix::kSubjectImpl},
          {kWidgetParentIID, vellix::kWidgetParentImpl},
          {kPanelChildrenIID, vellix::kPanelChildrenImpl},
          {kAttributePanelIID, kAttributePanelImpl}}},
        {"", kWideEnumAttributeBoss, kInvalidClass, {{kEnumAttrValueIID, kWideEnumValueImpl}}},
        {"", kBreakBeforeOnTwoStateBoss, kTwoStateWidgetBoss, Observed(kKeepBreakBeforeObserverImpl)},
    };
    // Added in list order, so a class based on another test class, as kRecordingTextBoxBoss is on
    // kEditBoxOnTextBoss, comes after it.
    for (const vellix::ClassDescription& description : classes) objects.Classes().Add(description, "test");
}

}  // namespace observertest
