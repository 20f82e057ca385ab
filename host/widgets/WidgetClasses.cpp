/*
 * Fills the object model's two tables: factories, found by implementation ID, and classes, which
 * bind interface IDs to implementation IDs. The two meet through the implementation IDs, as when
 * TransferWidgetBlock goes from a widget's class to an implementation and on to its factory. A new
 * widget part therefore needs both an entry in the factory list and a binding in the class that
 * carries it.
 */
#include "widgets/WidgetClasses.h"

#include "HostIDs.h"
#include "objects/HostFactory.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/CControlView.h"
#include "widgets/CheckBoxState.h"
#include "widgets/ControlViews.h"
#include "widgets/DropDownList.h"
#include "widgets/ListSelection.h"
#include "widgets/NumericEditBox.h"
#include "widgets/PanelChildren.h"
#include "widgets/PanelData.h"
#include "widgets/PanelServices.h"
#include "widgets/TextValue.h"
#include "widgets/UIDListValue.h"
#include "widgets/WidgetData.h"
#include "widgets/WidgetParent.h"

namespace vellix {
namespace {

// HostFactoryWithData is for types that store a block; ButtonKind, SourceRecord and the others in
// WidgetData have a ReadWrite and use it, while WidgetParent has none and uses HostFactory.
// TransferWidgetBlock refuses a factory without a read-write function, so a type that gains stored
// data has to change its entry here.
void RegisterFactories(FactoryTable& factories) {
    // The last five entries, from PanelRegistration to StringRegisterService, are bound by no
    // class below. They serve plug-ins that name them by ID, so they must stay registered.
    for (const Factory& factory : {
             HostFactoryWithData<CControlView>(kControlViewImpl),
             HostFactoryWithData<PanelView>(kPanelViewImpl),
             HostFactoryWithData<StaticTextView>(kStaticTextViewImpl),
             HostFactoryWithData<GroupTitleView>(kGroupTitleViewImpl),
             HostFactoryWithData<TitleCheckBoxView>(kTitleCheckBoxViewImpl),
             HostFactory<WidgetParent>(kWidgetParentImpl),
             HostFactory<PanelChildren>(kPanelChildrenImpl),
             HostFactory<PanelMenuData>(kPanelMenuDataImpl),
             HostFactory<PanelContext>(kPanelContextImpl),
             HostFactoryWithData<SourceRecord>(kSourceRecordImpl),
             HostFactoryWithData<TextValue>(kTextValueImpl),
             HostFactory<CheckBoxState>(kCheckBoxStateImpl),
             HostFactory<TriState>(kTriStateImpl),
             HostFactoryWithData<ButtonKind>(kButtonKindImpl),
             HostFactoryWithData<CancelButtonData>(kCancelButtonDataImpl),
             HostFactoryWithData<LabelTarget>(kLabelTargetImpl),
             HostFactoryWithData<NumericText>(kNumericTextImpl),
             HostFactory<NumericValue>(kNumericValueImpl),
             HostFactoryWithData<NumericValidation>(kNumericValidationImpl),
             HostFactoryWithData<EditBoxData>(kEditBoxDataImpl),
             HostFactoryWithData<StringList>(kStringListImpl),
             HostFactory<DropDownSelection>(kDropDownSelectionImpl),
             HostFactory<ListSelection>(kListSelectionImpl),
             HostFactory<UIDListValue>(kUIDListValueImpl),
             HostFactoryWithData<GroupTitle>(kGroupTitleImpl),
             HostFactory<PanelRegistration>(kPanelRegistrationImpl),
             HostFactory<PanelOrder>(kPanelOrderImpl),
             HostFactory<PanelCommandTarget>(kPanelCommandTargetImpl),
             HostFactory<PanelService>(kPanelServiceImpl),
             HostFactory<StringRegisterService>(kStringRegisterServiceImpl),
         }) {
        factories.Register(factory);
    }
}

// Every widget has a view, a subject and a place in the hierarchy.
std::vector<ClassBinding> WidgetBindings(ImplementationID view, std::vector<ClassBinding> more) {
    // The three common bindings come first and the widget's own follow: kListBoxWidgetBoss adds
    // one and ends with four, kPanelWidgetBoss adds five and ends with eight. Nothing here looks
    // for repeats, so a different view goes in through the view argument, not as a second
    // kControlViewIID entry.
    std::vector<ClassBinding> bindings = {
        {kControlViewIID, view}, {kSubjectIID, kSubjectImpl}, {kWidgetParentIID, kWidgetParentImpl}};
    bindings.insert(bindings.end(), more.begin(), more.end());
    return bindings;
}

// The third field is the class a description extends, or kInvalidClass for none. Classes without a
// base go through WidgetBindings; derived ones list just what they add or replace: kDialogBoss
// nothing, kGroupTitleWidgetBoss another view, kCancelButtonWidgetBoss its result code.
std::vector<ClassDescription> WidgetClassDescriptions() {
    // Check boxes and radio buttons have the same parts and differ here by class alone.
    // WidgetBindings takes the list by value, so the first use leaves it whole for the second.
    const std::vector<ClassBinding> checkBox = {
        {kCheckBoxStateIID, kCheckBoxStateImpl}, {kTriStateIID, kTriStateImpl}, {kTextValueIID, kTextValueImpl}};
    // Bases stand above the classes that extend them. The numeric box binds kTextValueIID to
    // NumericText, so code that asks a control for its text reaches the numeric version through
    // the same interface.
    return {
        {"kPanelWidgetBoss", kPanelWidgetBoss, kInvalidClass,
         WidgetBindings(kPanelViewImpl, {{kPanelChildrenIID, kPanelChildrenImpl},
                                         {kPanelMenuDataIID, kPanelMenuDataImpl},
                                         {kPanelContextIID, kPanelContextImpl},
                                         {kTextValueIID, kTextValueImpl},
                                         {kSourceRecordIID, kSourceRecordImpl}})},
        {"kDialogBoss", kDialogBoss, kPanelWidgetBoss, {}},
        {"kGroupPanelWidgetBoss", kGroupPanelWidgetBoss, kPanelWidgetBoss, {{kGroupTitleIID, kGroupTitleImpl}}},
        {"kGroupTitleWidgetBoss", kGroupTitleWidgetBoss, kPanelWidgetBoss, {{kControlViewIID, kGroupTitleViewImpl}}},
        {"kCheckBoxWidgetBoss", kCheckBoxWidgetBoss, kInvalidClass, WidgetBindings(kControlViewImpl, checkBox)},
        {"kRadioButtonWidgetBoss", kRadioButtonWidgetBoss, kInvalidClass, WidgetBindings(kControlViewImpl, checkBox)},
        {"kTitleCheckBoxWidgetBoss",
         kTitleCheckBoxWidgetBoss,
         kCheckBoxWidgetBoss,
         {{kControlViewIID, kTitleCheckBoxViewImpl}}},
        {"kStaticTextWidgetBoss", kStaticTextWidgetBoss, kInvalidClass,
         WidgetBindings(kStaticTextViewImpl, {{kTextValueIID, kTextValueImpl}, {kLabelTargetIID, kLabelTargetImpl}})},
        {"kButtonWidgetBoss", kButtonWidgetBoss, kInvalidClass,
         WidgetBindings(kControlViewImpl, {{kButtonKindIID, kButtonKindImpl}, {kTextValueIID, kTextValueImpl}})},
        {"kCancelButtonWidgetBoss",
         kCancelButtonWidgetBoss,
         kButtonWidgetBoss,
         {{kCancelButtonDataIID, kCancelButtonDataImpl}}},
        {"kNumericEditBoxWidgetBoss", kNumericEditBoxWidgetBoss, kInvalidClass,
         WidgetBindings(kControlViewImpl, {{kTextValueIID, kNumericTextImpl},
                                           {kNumericValueIID, kNumericValueImpl},
                                           {kNumericValidationIID, kNumericValidationImpl},
                                           {kEditBoxDataIID, kEditBoxDataImpl}})},
        {"kDropDownListWidgetBoss", kDropDownListWidgetBoss, kInvalidClass,
         WidgetBindings(kControlViewImpl,
                        {{kStringListIID, kStringListImpl}, {kDropDownSelectionIID, kDropDownSelectionImpl}})},
        {"kListBoxWidgetBoss", kListBoxWidgetBoss, kInvalidClass,
         WidgetBindings(kControlViewImpl, {{kListSelectionIID, kListSelectionImpl}})},
        {"kUIDListWidgetBoss", kUIDListWidgetBoss, kInvalidClass,
         WidgetBindings(kControlViewImpl, {{kUIDListValueIID, kUIDListValueImpl}})},
    };
}

}  // namespace

void RegisterWidgetClasses(ObjectModel& objects) {
    RegisterFactories(objects.Factories());
    // The vector is a temporary that lives until the loop ends and has no other user, so its
    // elements can be moved out.
    for (ClassDescription& description : WidgetClassDescriptions()) {
        objects.Classes().Add(std::move(description), "Vellix");
    }
}

}  // namespace vellix
