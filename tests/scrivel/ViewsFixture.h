// Vellix with the built Scrivel and Corvalle loaded, Scrivel's views service, and a document
// of three paragraphs that is the application's current one; the views a test opens are
// closed and released before the host checks for leaks.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plugin/CorvalleID.h"
#include "support/HostFixture.h"
#include "text/TextSelection.h"
#include "vx/CObserver.h"
#include "vx/IResourceServices.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IScrivelViews.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"

namespace scriveltest {

// The keep settings of one paragraph, in the order of the attribute classes below.
using Settings = std::vector<std::optional<std::int32_t>>;

inline const std::vector<ClassID>& KeepClasses() {
    static const std::vector<ClassID> classes = {kKeepWithNextNLinesAttributeBoss, kKeepTogetherAttributeBoss,
                                                 kKeepAllLinesAttributeBoss,       kKeepFirstNLinesAttributeBoss,
                                                 kKeepLastNLinesAttributeBoss,     kBreakBeforeAttributeBoss};
    return classes;
}

class ViewsTest : public vxtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        LoadBuiltPlugIns();
        views = app->Objects().Create<IScrivelViews>(kScrivelViewsBoss);
        ASSERT_TRUE(views);
        for (const char* text : {"first", "second", "third"}) document.GetStory().AddParagraph(text);
        ASSERT_TRUE(vellix::SetCurrentDocument(app->ApplicationObject(), &document));
    }

    void TearDown() override {
        CloseOpenView();
        views.reset();
        vellix::SetCurrentDocument(app->ApplicationObject(), nullptr);
        EXPECT_EQ(vx::AutoAttachedObservers(), 0u) << "observers were left attached";
        HostTest::TearDown();
    }

    // Opens the panel or the dialog for the test, which TearDown closes.
    IDtUnknown* Open(bool dialog) {
        CloseOpenView();
        view = InterfacePtr<IDtUnknown>::Adopt(dialog ? views->OpenDialog(kKeepDialogBoss)
                                                      : views->OpenPanel(kKeepDialogHookBoss));
        EXPECT_TRUE(view) << views->GetLastError().ToUTF8();
        return view.get();
    }
    void CloseOpenView() {
        if (view) views->CloseView(view.get());
        view.reset();
    }

    // The widget of the open view with that ID, not referenced.
    IDtUnknown* Widget(WidgetID widget) {
        InterfacePtr<IPanelChildren> children(view.get());
        IDtUnknown* found = children ? children->FindWidget(widget) : nullptr;
        EXPECT_NE(found, nullptr) << "no widget " << std::hex << widget;
        return found;
    }
    static DtRect Frame(IDtUnknown* widget) {
        InterfacePtr<IControlView> control(widget);
        return control ? control->GetFrame() : DtRect{};
    }
    static bool IsEnabled(IDtUnknown* widget) {
        InterfacePtr<IControlView> control(widget);
        return control && control->IsEnabled();
    }

    DtString Translate(const DtString& text) {
        InterfacePtr<IResourceServices> services(app->ApplicationObject());
        return services->Translate(text);
    }

    Settings SettingsOf(std::int32_t paragraph) {
        Settings settings;
        for (ClassID attributeClass : KeepClasses()) {
            settings.push_back(document.GetStory().GetParagraph(paragraph)->GetAttribute(attributeClass));
        }
        return settings;
    }
    std::vector<Settings> StorySettings() {
        std::vector<Settings> story;
        for (std::int32_t index = 0; index < document.GetStory().CountParagraphs(); ++index) {
            story.push_back(SettingsOf(index));
        }
        return story;
    }

    vellix::Document document{"Story"};
    InterfacePtr<IScrivelViews> views;
    InterfacePtr<IDtUnknown> view;
};

}  // namespace scriveltest
