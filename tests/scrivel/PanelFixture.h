// An open attribute panel of the class Scrivel describes, with two test observers on its
// subject and a document that is the application's current one.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "ScrivelFixture.h"
#include "text/TextSelection.h"
#include "vx/CObserver.h"
#include "vx/IImplementationRegistry.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IAttributePanel.h"
#include "vx/text/AttributeValues.h"

namespace scriveltest {

// One message as an observer heard it.
struct Heard {
    MessageID change;
    InterfaceID protocol;
    bool withData;
    friend bool operator==(const Heard&, const Heard&) = default;
    friend void PrintTo(const Heard& heard, std::ostream* out) {
        *out << std::hex << "{change 0x" << heard.change << ", protocol 0x" << heard.protocol
             << (heard.withData ? ", data}" : ", null}") << std::dec;
    }
};

// Records what it hears; `onTarget` runs on each target the panel sends, while the message lasts.
class RecordingObserver final : public CObserver {
public:
    RecordingObserver() : CObserver(nullptr, kObserverIID) {}
    void HandleChange(const MessageID& change, ISubject*, const InterfaceID& protocol, void* data) override {
        heard.push_back({change, protocol, data != nullptr});
        if (onTarget && protocol == kAttributePanelProtocol && data) {
            onTarget(change, *static_cast<IAttributeTarget*>(data));
        }
    }
    std::vector<Heard> heard;
    std::function<void(MessageID, IAttributeTarget&)> onTarget;
};

inline Heard PanelMessage(MessageID change, bool withTarget) { return {change, kAttributePanelProtocol, withTarget}; }

class PanelTest : public ScrivelTest {
protected:
    void SetUp() override {
        ScrivelTest::SetUp();
        panel = app->Objects().Create<IAttributePanel>(kAttributePanelWidgetBoss);
        ASSERT_TRUE(panel);
        panelSubject = InterfacePtr<ISubject>::Adopt(panel->QueryInterface(kSubjectIID));
        ASSERT_TRUE(panelSubject);
        applicationSubject = InterfacePtr<ISubject>::Adopt(app->ApplicationObject()->QueryInterface(kSubjectIID));
        ASSERT_TRUE(applicationSubject);
        panel->Open();
        for (RecordingObserver* observer : {&first, &second}) {
            panelSubject->AddObserver(observer, kAttributePanelProtocol, kObserverIID);
        }
        applicationSubject->AddObserver(&selectionWatcher, kTextSelectionIID, kObserverIID);
        ASSERT_TRUE(vellix::SetCurrentDocument(app->ApplicationObject(), &document));
        Forget();
    }

    void TearDown() override {
        vellix::SetCurrentDocument(app->ApplicationObject(), nullptr);
        if (applicationSubject) applicationSubject->RemoveObserver(&selectionWatcher, kTextSelectionIID, kObserverIID);
        applicationSubject.reset();
        if (panel && panelSubject) {
            for (RecordingObserver* observer : {&first, &second}) {
                panelSubject->RemoveObserver(observer, kAttributePanelProtocol, kObserverIID);
            }
            panel->Close();
        }
        panelSubject.reset();
        panel.reset();
        ScrivelTest::TearDown();
    }

public:
    // Public, so that tables of cases can drive the fixture.
    void Forget() {
        for (RecordingObserver* observer : {&first, &second, &selectionWatcher}) observer->heard.clear();
    }

    // Adds one paragraph for each value, carrying it in the attribute of the class.
    void AddParagraphs(ClassID attributeClass, const std::vector<std::int32_t>& values) {
        for (std::int32_t value : values) {
            document.GetStory().AddParagraph("paragraph").SetAttribute(attributeClass, value);
        }
    }
    void SelectAllParagraphs() {
        std::vector<std::int32_t> all;
        for (std::int32_t index = 0; index < document.GetStory().CountParagraphs(); ++index) all.push_back(index);
        document.SelectParagraphs(all);
    }
    std::optional<std::int32_t> ParagraphValue(std::int32_t index, ClassID attributeClass) {
        return document.GetStory().GetParagraph(index)->GetAttribute(attributeClass);
    }

    IDtUnknown* ApplicationObject() const { return app->ApplicationObject(); }

    // What another view does after changing the selected items.
    void NotifyDocumentChanged() {
        InterfacePtr<ITextSelection> selection(app->ApplicationObject());
        selection->NotifyChanged();
    }

    // A new attribute object of the class carrying the value, as the observers make them.
    InterfacePtr<IDtUnknown> NewAttribute(ClassID attributeClass, std::int32_t value) {
        InterfacePtr<IImplementationRegistry> registry(app->ApplicationObject());
        auto attribute = InterfacePtr<IDtUnknown>::Adopt(registry->CreateObject(attributeClass, kRootIID));
        EXPECT_TRUE(vx::WriteAttributeValue(attribute.get(), value));
        return attribute;
    }

    // Runs `use` on the target that the panel shows, while the show lasts.
    void OnShownTarget(const std::function<void(IAttributeTarget&)>& use) {
        bool shown = false;
        first.onTarget = [&](MessageID change, IAttributeTarget& target) {
            if (change != kShowTargetMsg) return;
            shown = true;
            use(target);
        };
        panel->ShowSelection();
        first.onTarget = nullptr;
        EXPECT_TRUE(shown) << "the panel showed no target";
    }

    vellix::Document document{"Test"};
    InterfacePtr<IAttributePanel> panel;
    InterfacePtr<ISubject> panelSubject;
    InterfacePtr<ISubject> applicationSubject;
    RecordingObserver first;
    RecordingObserver second;
    RecordingObserver selectionWatcher;  // on the application's subject
};

}  // namespace scriveltest
