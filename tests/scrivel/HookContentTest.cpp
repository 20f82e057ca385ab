// The dialog's hook widget: it takes the panel content's widgets as its own children, so that
// it is their attribute panel, and it picks the content's layout through its creator record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "vx/scrivel/IHookContent.h"
#include "vx/widgets/IWidgetParent.h"

namespace {

using scriveltest::ViewsTest;

// A hook of Scrivel's two implementations alone: no creator record, no attribute panel.
constexpr ClassID kBareHookBoss = 0x7E01;

// A panel without IPanelChildren gives an empty list. A child without a control view gives 0 in
// its place, so the later IDs keep their positions and a comparison shows which child is odd.
std::vector<WidgetID> ChildIDs(IDtUnknown* panel) {
    std::vector<WidgetID> ids;
    InterfacePtr<IPanelChildren> children(panel);
    for (std::int32_t index = 0; children && index < children->Length(); ++index) {
        InterfacePtr<IControlView> child(children->GetChild(index));
        ids.push_back(child ? child->GetWidgetID() : 0);
    }
    return ids;
}

// Compared position by position, so the order counts. ChildIDs does not descend, which is why
// controls such as kKeepTogetherWidgetID, found by ID in the test below, are absent here.
const std::vector<WidgetID> kPanelChildren = {kKeepWithNextWidgetID,     kKeepWithNextLinesWidgetID,
                                              kKeepWithNextUnitWidgetID, kKeepLinesGroupWidgetID,
                                              kBreakBeforeLabelWidgetID, kBreakBeforeWidgetID};

TEST_F(ViewsTest, TheHookHoldsThePanelWidgetsAndIsTheirAttributePanel) {
    Open(true);
    IDtUnknown* hook = Widget(kKeepDialogHookWidgetID);
    EXPECT_EQ(ChildIDs(hook), kPanelChildren);
    // Both sides of the comparison below are first turned into IDtUnknown pointers, because two
    // interface pointers of one object need not be equal.
    InterfacePtr<IDtUnknown> hookRoot(hook);
    for (WidgetID control :
         {kKeepWithNextLinesWidgetID, kKeepTogetherWidgetID, kKeepAllLinesWidgetID, kKeepFromToWidgetID,
          kKeepFirstNLinesWidgetID, kKeepLastNLinesWidgetID, kBreakBeforeWidgetID}) {
        InterfacePtr<IWidgetParent> hierarchy(Widget(control));
        ASSERT_TRUE(hierarchy);
        auto panel = InterfacePtr<IDtUnknown>::Adopt(hierarchy->QueryParentFor(kAttributePanelIID));
        InterfacePtr<IDtUnknown> panelRoot(panel.get());
        EXPECT_EQ(panelRoot.get(), hookRoot.get()) << "control " << std::hex << control;
    }
    InterfacePtr<IHookContent> content(hook);
    // A repeated call reports success without adding widgets. Attaching the content again would
    // leave twelve children instead of six.
    EXPECT_EQ(content->BuildContent(), kTrue16);
    EXPECT_EQ(ChildIDs(hook), kPanelChildren) << "the content is built once";
}

// `content` is the layout expected to be built. `error` is a part of the expected message and is
// looked at only when `content` is 0, so the rows that succeed leave it empty.
struct HookCase {
    const char* name;
    ClassID hookClass;
    LocaleCode locale;
    PluginID namedPlugIn;
    ResourceID namedView;
    ResourceID content;  // 0: no content
    std::string error;
};

class HookShown : public ViewsTest, public testing::WithParamInterface<HookCase> {
protected:
    // The description lists no IPanelChildren, so the bare hook gets that interface, which
    // ChildIDs needs, from kPanelWidgetBoss.
    void SetUp() override {
        ViewsTest::SetUp();
        app->Objects().Classes().Add(
            vellix::ClassDescription{"",
                                     kBareHookBoss,
                                     kPanelWidgetBoss,
                                     {{kControlViewIID, kHookControlViewImpl}, {kHookContentIID, kHookContentImpl}}},
            "test");
    }
};

TEST_P(HookShown, BuildsItsContentFromTheLayoutItChooses) {
    const HookCase& row = GetParam();
    // Set before the hook exists, so that this locale is in force whenever the hook chooses its
    // layout.
    app->SetLocale(row.locale);
    const auto hook = app->Objects().Create<IHookContent>(row.hookClass);
    ASSERT_TRUE(hook);
    InterfacePtr<IControlView> hookView(hook.get());
    hookView->Init(kKeepDialogHookWidgetID, row.namedView, row.namedPlugIn);
    // Init and attaching must build the content by themselves, since the checks below run before
    // any call of BuildContent.
    hookView->DoAutoAttach();
    // This is the layout that was built, not the one asked for: the PlugInNotLoaded row names 1203
    // and still expects 0.
    EXPECT_EQ(hook->GetContentViewID(), row.content);
    EXPECT_EQ(hook->HasContent(), ToBool16(row.content != 0));
    if (row.content != 0) {
        EXPECT_EQ(ChildIDs(hook.get()), kPanelChildren);
    } else {
        // Another attempt must fail too, and the message has to be there after it.
        EXPECT_EQ(hook->BuildContent(), kFalse16);
        EXPECT_NE(hook->GetLastError().ToUTF8().find(row.error), std::string::npos) << hook->GetLastError().ToUTF8();
    }
    hookView->DoAutoDetach();
}

// With locale 11 the record turns the named 1203 into 1211. Locale 14 falls back to 1203, and so
// does locale 11 on the bare hook, which shows that 1211 comes from the record and not from the
// locale alone.
INSTANTIATE_TEST_SUITE_P(
    Hooks, HookShown,
    testing::Values(
        // The record's locale index wins over the layout the hook names.
        HookCase{"RecordFollowsTheLocale", kKeepDialogHookBoss, 11, kCorvallePluginID, 1203, 1211, ""},
        HookCase{"RecordWithoutTheLocale", kKeepDialogHookBoss, 14, kCorvallePluginID, 1203, 1203, ""},
        HookCase{"NoRecord", kBareHookBoss, 11, kCorvallePluginID, 1203, 1203, ""},
        HookCase{"PlugInNotLoaded", kBareHookBoss, 1, 0x7777, 1203, 0, "plug-in 0x7777, which is not loaded"},
        HookCase{"NamedViewMissing", kBareHookBoss, 1, kCorvallePluginID, 999, 0, "no view resource 999"}),
    [](const testing::TestParamInfo<HookCase>& row) { return row.param.name; });

}  // namespace
