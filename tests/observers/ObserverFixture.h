// A running Vellix with the built Scrivel and Corvalle libraries, a document with a story,
// and the "Keep Options" panel built as its view stores it: real widgets whose classes
// carry the plug-in's observers, inside a Scrivel attribute panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "observers/base/AttributeObserver.h"
#include "support/HostFixture.h"
#include "text/Document.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IAttributeObserverData.h"
#include "vx/scrivel/IAttributePanel.h"
#include "vx/widgets/IControlStates.h"

namespace observertest {

// The attribute values of one paragraph, by attribute class; the rest keep their defaults.
using Settings = std::vector<std::pair<ClassID, std::int32_t>>;

class ObserverTest : public vxtest::HostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A widget of the class as a child of `parent` (the panel root when null); the panel
    // holds it, so the pointer is not referenced.
    IDtUnknown* AddWidget(ClassID widgetClass, IDtUnknown* parent = nullptr);
    // The keep controls in the order the panel view stores them: keep with next, the
    // group (at start/end, all lines, start, end, and the group title with the check
    // box), the start-paragraph drop-down with its six entries.
    void BuildKeepPanel();
    // Opens the attribute panel, then attaches the observers as a shown view does.
    void OpenPanel();
    // Attaches the observers of a panel that is not open: nothing answers their messages.
    void AttachWithoutPanel();
    void ClosePanel();
    IAttributePanel& Panel();
    ISubject& PanelSubject();

    // An observer that disabled its control hears no show until the panel enables its
    // observers again, so each new selection is preceded by kEnableObserversMsg.
    void EnableObservers();
    // Shows the current selection again, as after a change of the document.
    void Reshow();
    // Paragraphs with the given settings; selects all of them.
    void SelectParagraphs(const std::vector<Settings>& paragraphs);
    // A paragraph style with the given attributes set, the others unset; selects it.
    void SelectStyle(const Settings& settings);
    std::optional<std::int32_t> ParagraphValue(std::int32_t paragraph, ClassID attributeClass);
    std::optional<std::int32_t> StyleValue(ClassID attributeClass);

    // A widget of the class on its own, outside any panel.
    InterfacePtr<IDtUnknown> NewWidget(ClassID widgetClass);
    // A new attribute object of the class as its value interface.
    InterfacePtr<IDtUnknown> NewAttribute(ClassID attributeClass, InterfaceID valueIID, std::int32_t value);
    // Sends the panel's apply message to the widget's observer with the target.
    void SendApply(IDtUnknown* widget, IAttributeTarget* target);

    template <typename Observer>
    Observer& ObserverOf(IDtUnknown* widget) {
        InterfacePtr<IObserver> observer(widget);
        return *static_cast<Observer*>(observer.get());
    }

    std::unique_ptr<vellix::Document> document;
    InterfacePtr<IDtUnknown> root;
    bool panelOpen = false;
    bool viewsAttached = false;

    IDtUnknown* keepWithNext = nullptr;
    IDtUnknown* group = nullptr;
    IDtUnknown* fromTo = nullptr;
    IDtUnknown* allLines = nullptr;
    IDtUnknown* firstLines = nullptr;
    IDtUnknown* lastLines = nullptr;
    IDtUnknown* keepTogether = nullptr;
    IDtUnknown* breakBefore = nullptr;
};

InterfacePtr<IAttributeObserverData> SetupOf(IDtUnknown* widget);

// What a control shows.
ITriState::State StateOf(IDtUnknown* widget);
std::string TextOf(IDtUnknown* widget);
bool IsEnabled(IDtUnknown* widget);
std::int32_t SelectedEntry(IDtUnknown* dropDown);
std::vector<std::string> EntriesOf(IDtUnknown* dropDown);

// What the user does.
void Click(IDtUnknown* widget);
void Type(IDtUnknown* editBox, const std::string& text);
void Pick(IDtUnknown* dropDown, std::int32_t entry);

DtString Text(const std::string& utf8);

// Records, in order, the messages broadcast on a subject under one protocol.
class MessageRecorder final : public CObserver {
public:
    struct Message {
        MessageID change;
        void* data;
        std::int16_t flag;  // what the data points to, for the private messages
    };
    MessageRecorder(ISubject& subject, InterfaceID protocol, bool dataIsFlag = false);
    ~MessageRecorder() override;
    void HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol, void* data) override;
    const std::vector<Message>& Messages() const { return fMessages; }
    std::vector<MessageID> Changes() const;
    void Clear() { fMessages.clear(); }

private:
    ISubject& fSubject;
    InterfaceID fProtocol;
    bool fDataIsFlag;
    std::vector<Message> fMessages;
};

}  // namespace observertest
