/*
 * Holds the host's class descriptions against the objects built from them. One test builds the
 * described classes and asks for each bound interface; another lists the interfaces widget
 * observers rely on. The rest drive single implementations: panel services bound by classes added
 * at run time, a panel's menu name and context, and a label's text. Where an observer listens, the
 * expected list also shows that setting an unchanged value is not announced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostIDs.h"
#include "HostTest.h"
#include "RecordingObserver.h"
#include "vx/IObjectInfo.h"
#include "vx/IPanelContext.h"
#include "vx/IServiceProvider.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IPanelMenuData.h"
#include "vx/widgets/IPanelRegistration.h"
#include "widgets/UserActions.h"

namespace vellix::test {
namespace {

// Classes with these IDs do not exist until the test that uses them adds them to the class table.
constexpr ClassID kServicesBoss = 0x7E01;
constexpr ClassID kStringRegisterServiceBoss = 0x7E02;

using VellixClassesTest = HostTest;

TEST_F(VellixClassesTest, EveryClassVellixDescribesCanBeBuilt) {
    // Checked before anything is built, since the loop below can only ask objects for what their
    // bindings resolve to.
    EXPECT_TRUE(App().Objects().UnresolvedBindings().empty());
    for (const auto& [classID, entry] : App().Objects().Classes().All()) {
        // The application object already exists, as App().ApplicationObject(), so no second one is
        // made.
        if (classID == kApplicationBoss) continue;
        SCOPED_TRACE(entry.description.name);
        InterfacePtr<IDtUnknown> object = Make(classID);
        for (const ClassBinding& binding : entry.description.bindings) {
            // The constructor queries the object for the bound interface and ends up null if it is
            // not answered. EXPECT lets one run report all the gaps in all classes.
            EXPECT_TRUE(InterfacePtr<IDtUnknown>(object.get(), binding.iid)) << std::hex << binding.iid;
        }
    }
}

TEST_F(VellixClassesTest, WidgetsAnswerTheInterfacesTheirObserversDrive) {
    // Each row lists what a widget has beyond the control view, subject and parent interfaces,
    // which are checked for every row in the first inner loop. A change to a class description
    // that drops one of these breaks the observers using it.
    const struct {
        ClassID widgetClass;
        std::vector<InterfaceID> interfaces;
    } cases[] = {
        {kPanelWidgetBoss, {kPanelChildrenIID, kPanelContextIID, kPanelMenuDataIID, kTextValueIID}},
        {kGroupPanelWidgetBoss, {kPanelChildrenIID, kGroupTitleIID}},
        {kGroupTitleWidgetBoss, {kPanelChildrenIID, kTextValueIID}},
        {kCheckBoxWidgetBoss, {kCheckBoxStateIID, kTriStateIID, kTextValueIID}},
        {kRadioButtonWidgetBoss, {kCheckBoxStateIID, kTriStateIID, kTextValueIID}},
        {kTitleCheckBoxWidgetBoss, {kCheckBoxStateIID, kTriStateIID, kTextValueIID}},
        {kStaticTextWidgetBoss, {kTextValueIID, kLabelTargetIID}},
        {kCancelButtonWidgetBoss, {kButtonKindIID, kTextValueIID, kCancelButtonDataIID}},
        {kNumericEditBoxWidgetBoss, {kTextValueIID, kNumericValueIID, kNumericValidationIID, kEditBoxDataIID}},
        {kDropDownListWidgetBoss, {kDropDownSelectionIID, kStringListIID}},
        {kListBoxWidgetBoss, {kListSelectionIID}},
        {kUIDListWidgetBoss, {kUIDListValueIID}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.widgetClass);
        InterfacePtr<IDtUnknown> widget = Make(test.widgetClass);
        InterfacePtr<IObjectInfo> info = Query<IObjectInfo>(widget);
        for (InterfaceID iid : {kControlViewIID, kSubjectIID, kWidgetParentIID}) EXPECT_TRUE(info->HasInterface(iid));
        for (InterfaceID iid : test.interfaces) EXPECT_TRUE(info->HasInterface(iid)) << std::hex << iid;
    }
}

TEST_F(VellixClassesTest, ThePanelImplementationsPlugInsBindServeTheirInterfaces) {
    // An entry gives a name, the class ID, the parent class and the bindings. Being derived from
    // the panel widget, this class adds four interfaces to those it inherits; the string register
    // below has 0 for its parent and so stands alone.
    App().Objects().Classes().Add({"services",
                                   kServicesBoss,
                                   kPanelWidgetBoss,
                                   {{kServiceProviderIID, kPanelServiceImpl},
                                    {kPanelRegistrationIID, kPanelRegistrationImpl},
                                    {kPanelOrderIID, kPanelOrderImpl},
                                    {kPanelCommandIID, kPanelCommandTargetImpl}}},
                                  "test");
    App().Objects().Classes().Add(
        {"string register", kStringRegisterServiceBoss, 0, {{kServiceProviderIID, kStringRegisterServiceImpl}}},
        "test");
    // Objects can be made only after their classes have been added above.
    InterfacePtr<IDtUnknown> panel = Make(kServicesBoss);
    InterfacePtr<IDtUnknown> strings = Make(kStringRegisterServiceBoss);

    // Both classes bind kServiceProviderIID, each to a different implementation, so the kind
    // returned shows which one was picked.
    EXPECT_EQ(Query<IServiceProvider>(panel)->GetServiceKind(), ServiceKind::kPanel);
    EXPECT_EQ(Query<IServiceProvider>(strings)->GetServiceKind(), ServiceKind::kStringRegister);
    InterfacePtr<IPanelRegistration> registration = Query<IPanelRegistration>(panel);
    registration->SetPanelName(DtString::FromCString("Keep Options"));
    registration->SetRegistered(kTrue16);
    EXPECT_EQ(registration->GetPanelName().ToUTF8(), "Keep Options");
    EXPECT_TRUE(registration->IsRegistered());
    InterfacePtr<IPanelCommand> commands = Query<IPanelCommand>(panel);
    commands->AddCommand(DtString::FromCString("Close"));
    EXPECT_EQ(commands->CountCommands(), 1);
    EXPECT_EQ(commands->GetCommand(0).ToUTF8(), "Close");
    // With one command, index 1 is past the end and gives an empty string instead of failing.
    EXPECT_TRUE(commands->GetCommand(1).IsEmpty());
}

TEST_F(VellixClassesTest, APanelKnowsItsMenuNameAndItsContext) {
    InterfacePtr<IDtUnknown> panel = Make(kPanelWidgetBoss);
    RecordingObserver observer;
    // Listening starts before the first SetMenuName, so that its notification is caught.
    Listen(panel.get(), observer, {kPanelMenuDataIID});
    InterfacePtr<IPanelMenuData> menu = Query<IPanelMenuData>(panel);

    menu->SetMenuName(DtString::FromCString("CorvallePopup"), kTrue16, kTrue16);
    // The same name again must stay silent: two calls, one notification in the list below.
    menu->SetMenuName(DtString::FromCString("CorvallePopup"), kTrue16, kTrue16);
    EXPECT_EQ(menu->GetMenuName().ToUTF8(), "CorvallePopup");
    EXPECT_EQ(observer.Take(), (std::vector<Notification>{{kControlValueChangedMsg, kPanelMenuDataIID}}));

    InterfacePtr<IPanelContext> context = Query<IPanelContext>(panel);
    context->SetContextValue(0x51);
    // Invalidating marks the context as out of date but keeps its value. SetItemCount makes it
    // valid again, and 0x51 is still there without having been set anew.
    context->Invalidate();
    EXPECT_FALSE(context->IsValid());
    context->SetItemCount(2);
    EXPECT_TRUE(context->IsValid());
    EXPECT_EQ(context->GetContextValue(), 0x51u);
}

TEST_F(VellixClassesTest, ALabelReportsANewTextAndTakesNoTyping) {
    InterfacePtr<IDtUnknown> label = Make(kStaticTextWidgetBoss);
    RecordingObserver observer;
    Listen(label.get(), observer, {kTextValueIID});
    InterfacePtr<ITextValue> text = Query<ITextValue>(label);

    // The ampersand is part of the stored text and comes back from GetText unchanged.
    text->SetText(DtString::FromCString("&Start:"), kTrue16, kTrue16);
    text->SetText(DtString::FromCString("&Start:"), kTrue16, kTrue16);
    // Typing must be turned down without touching the text or notifying anyone, so the single
    // notification expected below stems from the first SetText.
    EXPECT_FALSE(TypeText(label.get(), DtString::FromCString("typed")).accepted);

    EXPECT_EQ(text->GetText().ToUTF8(), "&Start:");
    EXPECT_EQ(observer.Take(), (std::vector<Notification>{{kControlValueChangedMsg, kTextValueIID}}));
}

}  // namespace
}  // namespace vellix::test
