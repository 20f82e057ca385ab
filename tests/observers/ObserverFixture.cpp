/*
 * Puts the plug-in's observers to work on live widgets and a document, so that tests can act as a
 * user and read what the controls show. SetUp makes the document and the panel root, AddWidget
 * grows the tree, and OpenPanel attaches the observers. SelectParagraphs and SelectStyle then
 * change the selection that the observers display. The free functions read or operate one widget
 * through its interfaces, and MessageRecorder listens on a subject beside the observers. TearDown
 * undoes the setup, and the panel must be closed while its root still exists.
 */
#include "ObserverFixture.h"

#include "TestClasses.h"
#include "plugin/CorvalleID.h"
#include "plugin/CorvallePlugIn.h"
#include "text/TextSelection.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/text/AttributeValues.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"
#include "widgets/UserActions.h"

namespace observertest {

void ObserverTest::SetUp() {
    HostTest::SetUp();
    LoadBuiltPlugIns();
    // The plug-in's code linked into the test serves the test's own observer classes; it
    // reaches the registry through its own copy of the application pointer.
    gApplication = app->ApplicationObject();
    RegisterTestClasses(app->Objects());
    // Drops entries logged before this test, which would otherwise mix with its own.
    CallLog().clear();
    document = std::make_unique<vellix::Document>("Story");
    vellix::SetCurrentDocument(app->ApplicationObject(), document.get());
    root = app->Objects().Create<IDtUnknown>(kKeepOptionsPanelWidgetBoss);
}

// Undoes SetUp from the panel inwards. Faults are disarmed first so that one armed by the test
// cannot strike during the cleanup.
void ObserverTest::TearDown() {
    vx::DisarmFaults();
    ClosePanel();
    root.reset();
    // The application must let go of the document before it is destroyed, or it would keep a
    // dangling pointer.
    vellix::SetCurrentDocument(app->ApplicationObject(), nullptr);
    document.reset();
    gApplication = nullptr;
    HostTest::TearDown();
}

// The local reference ends on return, so the plain pointer is good only as long as the parent
// keeps the child.
IDtUnknown* ObserverTest::AddWidget(ClassID widgetClass, IDtUnknown* parent) {
    auto widget = app->Objects().Create<IDtUnknown>(widgetClass);
    InterfacePtr<IPanelChildren> children(parent ? parent : root.get());
    children->AddChild(widget.get());
    return widget.get();
}

// Parents are made before their children: the group before its buttons and boxes, the title before
// the check box in it.
void ObserverTest::BuildKeepPanel() {
    keepWithNext = AddWidget(kKeepWithNextNLinesObserverBoss);
    group = AddWidget(kGroupPanelWidgetBoss);
    fromTo = AddWidget(kKeepFromToObserverBoss, group);
    allLines = AddWidget(kKeepAllLinesObserverBoss, group);
    firstLines = AddWidget(kKeepFirstNLinesObserverBoss, group);
    lastLines = AddWidget(kKeepLastNLinesObserverBoss, group);
    IDtUnknown* title = AddWidget(kGroupTitleWidgetBoss, group);
    keepTogether = AddWidget(kKeepTogetherObserverBoss, title);
    breakBefore = AddWidget(kKeepBreakBeforeObserverBoss);
    for (IDtUnknown* box : {keepWithNext, firstLines, lastLines}) {
        InterfacePtr<INumericValidation> validation(box);
        if (box == keepWithNext) {
            validation->SetRange(0, 5);
        } else {
            validation->SetRange(1, 50);
        }
    }
    InterfacePtr<IStringList> entries(breakBefore);
    for (const char* entry :
         {"Anywhere", "In Next Column", "In Next Frame", "On Next Page", "On Next Odd Page", "On Next Even Page"}) {
        // Appending makes an entry's index its place in the list, counted from 0: "In Next Frame"
        // is entry 2 for Pick and SelectedEntry.
        entries->AddString(Text(entry), IStringList::kAtEnd, kFalse16, kFalse16);
    }
}

// The panel opens before the observers attach, so it can already answer the messages they send
// while attaching.
void ObserverTest::OpenPanel() {
    Panel().Open();
    panelOpen = true;
    AttachWithoutPanel();
}

void ObserverTest::AttachWithoutPanel() {
    InterfacePtr<IControlView> view(root.get());
    view->DoAutoAttach();
    viewsAttached = true;
}

// Detaches before closing, the reverse of OpenPanel. The two flags let a test close the panel
// itself and TearDown call this again, and they also cover a panel that was attached but never
// opened.
void ObserverTest::ClosePanel() {
    if (viewsAttached) {
        InterfacePtr<IControlView> view(root.get());
        view->DoAutoDetach();
        viewsAttached = false;
    }
    if (panelOpen) Panel().Close();
    panelOpen = false;
}

// The reference outlives the local pointer because root still holds the object, so it must not be
// used after root is reset.
IAttributePanel& ObserverTest::Panel() {
    InterfacePtr<IAttributePanel> panel(root.get());
    return *panel;
}

ISubject& ObserverTest::PanelSubject() {
    InterfacePtr<ISubject> subject(root.get());
    return *subject;
}

// Does nothing for a panel that is not open, which lets the selection helpers serve tests that
// only attached the observers.
void ObserverTest::EnableObservers() {
    if (panelOpen) Panel().EnableObservers();
}

void ObserverTest::Reshow() {
    EnableObservers();
    Panel().ShowSelection();
}

// Adds to the story and leaves earlier paragraphs in place, so indexes run on: after a first call
// with two paragraphs, a second call selects from index 2.
void ObserverTest::SelectParagraphs(const std::vector<Settings>& paragraphs) {
    std::vector<std::int32_t> indexes;
    for (const Settings& settings : paragraphs) {
        vellix::Paragraph& paragraph = document->GetStory().AddParagraph("text");
        for (const auto& [attributeClass, value] : settings) paragraph.SetAttribute(attributeClass, value);
        indexes.push_back(document->GetStory().CountParagraphs() - 1);
    }
    // Must come before the selection, since selecting is what makes the observers show their
    // values.
    EnableObservers();
    document->SelectParagraphs(indexes);
}

void ObserverTest::SelectStyle(const Settings& settings) {
    vellix::ParagraphStyle& style = document->GetStory().AddStyle("Body");
    for (const auto& [attributeClass, value] : settings) style.SetAttribute(attributeClass, value);
    EnableObservers();
    document->SelectStyle(document->GetStory().CountStyles() - 1);
}

// The index must name an existing paragraph, counted over all SelectParagraphs calls of the test.
std::optional<std::int32_t> ObserverTest::ParagraphValue(std::int32_t paragraph, ClassID attributeClass) {
    return document->GetStory().GetParagraph(paragraph)->GetAttribute(attributeClass);
}

std::optional<std::int32_t> ObserverTest::StyleValue(ClassID attributeClass) {
    return document->GetStory().GetStyle(document->GetSelectedStyle())->GetAttribute(attributeClass);
}

InterfacePtr<IDtUnknown> ObserverTest::NewWidget(ClassID widgetClass) {
    return app->Objects().Create<IDtUnknown>(widgetClass);
}

InterfacePtr<IDtUnknown> ObserverTest::NewAttribute(ClassID attributeClass, InterfaceID valueIID, std::int32_t value) {
    auto attribute = app->Objects().Create(attributeClass, valueIID);
    EXPECT_TRUE(vx::WriteAttributeValue(attribute.get(), value));
    return attribute;
}

// Calls the observer directly, past the panel, so a test can hand it a target of its own. The
// target travels as the message's data.
void ObserverTest::SendApply(IDtUnknown* widget, IAttributeTarget* target) {
    InterfacePtr<IObserver> observer(widget);
    observer->HandleChange(kApplyTargetMsg, &PanelSubject(), kAttributePanelProtocol, target);
}

InterfacePtr<IAttributeObserverData> SetupOf(IDtUnknown* widget) {
    return InterfacePtr<IAttributeObserverData>(widget);
}

// Tries the three-state interface first. A widget without it is read as a two-state box, which can
// never report mixed.
ITriState::State StateOf(IDtUnknown* widget) {
    InterfacePtr<ITriState> box(widget);
    if (box) return box->GetState();
    InterfacePtr<ICheckBoxState> twoState(widget);
    return twoState->IsSelected() ? ITriState::State::kOn : ITriState::State::kOff;
}

std::string TextOf(IDtUnknown* widget) {
    InterfacePtr<ITextValue> text(widget);
    return text->GetText().ToUTF8();
}

bool IsEnabled(IDtUnknown* widget) {
    InterfacePtr<IControlView> view(widget);
    return view->IsEnabled() != 0;
}

std::int32_t SelectedEntry(IDtUnknown* dropDown) {
    InterfacePtr<IDropDownSelection> selection(dropDown);
    return selection->GetSelectedIndex();
}

std::vector<std::string> EntriesOf(IDtUnknown* dropDown) {
    InterfacePtr<IStringList> entries(dropDown);
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < entries->CountStrings(); ++i) texts.push_back(entries->GetString(i).ToUTF8());
    return texts;
}

// A failed assertion in this helper, as in Type and Pick, leaves only the helper, and the calling
// test goes on.
void Click(IDtUnknown* widget) { ASSERT_TRUE(vellix::ClickControl(widget)); }

void Type(IDtUnknown* editBox, const std::string& text) {
    const vellix::EntryResult result = vellix::TypeText(editBox, Text(text));
    ASSERT_TRUE(result.accepted) << result.refusal.ToUTF8();
}

void Pick(IDtUnknown* dropDown, std::int32_t entry) { ASSERT_TRUE(vellix::PickEntry(dropDown, entry)); }

DtString Text(const std::string& utf8) { return DtString::FromUTF8(utf8); }

// Listens from construction to destruction, so the subject must outlive the recorder.
MessageRecorder::MessageRecorder(ISubject& subject, InterfaceID protocol, bool dataIsFlag)
    : CObserver(nullptr, kObserverIID), fSubject(subject), fProtocol(protocol), fDataIsFlag(dataIsFlag) {
    fSubject.AddObserver(this, fProtocol, kObserverIID);
}

MessageRecorder::~MessageRecorder() { fSubject.RemoveObserver(this, fProtocol, kObserverIID); }

void MessageRecorder::HandleChange(const MessageID& change, ISubject*, const InterfaceID&, void* data) {
    // Reads the flag now, because the data may point to a sender's local variable that is gone
    // later. Without dataIsFlag, or with null data, the flag is 0.
    const std::int16_t flag = fDataIsFlag && data ? *static_cast<const std::int16_t*>(data) : 0;
    fMessages.push_back({change, data, flag});
}

std::vector<MessageID> MessageRecorder::Changes() const {
    std::vector<MessageID> changes;
    for (const Message& message : fMessages) changes.push_back(message.change);
    return changes;
}

}  // namespace observertest
