/*
 * Covers what widgets do as a tree: finding ancestors and descendants, sharing ownership,
 * attaching observers, passing down enabled and visible states, and placing frames. Trees are
 * built with Widget, which makes a widget with an ID and a frame, and Adopt, which puts a child
 * into a panel. The panel then holds a reference to the child, while the child can name its
 * parent. Many answers for a widget depend on its ancestors, so the tests change a parent and then
 * look at the child.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostTest.h"
#include "objects/HostFactory.h"
#include "vx/CObserver.h"
#include "vx/IObjectInfo.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/FrameBindings.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"
#include "vx/widgets/IWidgetParent.h"

namespace vellix::test {
namespace {

// The first class and the implementation below share the number 0x7F01 without a clash, as one
// goes into the class table and the other into the factories.
constexpr ClassID kObservedCheckBoxBoss = 0x7F01;
constexpr ClassID kObservedPanelBoss = 0x7F02;
constexpr ImplementationID kAttachLogImpl = 0x7F01;

// Global because the factory builds each AttachLog from its owner alone, leaving no way to hand it
// a log. It outlives a single test, so a test clears it before use.
std::vector<std::string> gAttachLog;

// Logs its attaching and detaching with its widget's ID.
class AttachLog final : public CObserver {
public:
    explicit AttachLog(IDtUnknown* owner) : CObserver(owner, kObserverIID) {}
    void AutoAttach() override {
        // The entry is made before the base class is called, and that call has to stay so that the
        // observer really attaches.
        gAttachLog.push_back("attach " + WidgetName());
        CObserver::AutoAttach();
    }
    void AutoDetach() override {
        gAttachLog.push_back("detach " + WidgetName());
        CObserver::AutoDetach();
    }

private:
    std::string WidgetName() {
        InterfacePtr<IControlView> view(GetOwner());
        return std::to_string(view->GetWidgetID());
    }
};

class WidgetHierarchyTest : public HostTest {
protected:
    // The IDs are what FindWidget looks for and what the attach log prints. Without a frame
    // argument the frame is all zeros.
    InterfacePtr<IDtUnknown> Widget(ClassID widgetClass, WidgetID id, DtRect frame = {}) {
        InterfacePtr<IDtUnknown> widget = Make(widgetClass);
        InterfacePtr<IControlView> view = Query<IControlView>(widget);
        view->SetWidgetID(id);
        view->SetFrame(frame, kFalse16);
        return widget;
    }
    static InterfacePtr<IControlView> View(const InterfacePtr<IDtUnknown>& widget) {
        return Query<IControlView>(widget);
    }
    // The root interface of the object that `found`, a reference it takes over, belongs
    // to, or null; the object lives on in its panel.
    static IDtUnknown* Root(IDtUnknown* found) {
        // Releases the reference that QueryParentFor handed out as soon as this function returns;
        // otherwise each lookup would keep its ancestor alive.
        const auto held = InterfacePtr<IDtUnknown>::Adopt(found);
        // Interfaces of one object may have different addresses, so both sides of a comparison
        // need the root one. The pointer returned is not counted and is good for comparing as long
        // as the tree stands.
        return InterfacePtr<IDtUnknown>(held.get()).get();
    }
};

TEST_F(WidgetHierarchyTest, QueryParentForFindsTheNearestAncestorNeverTheWidgetItself) {
    InterfacePtr<IDtUnknown> root = Widget(kPanelWidgetBoss, 1);
    InterfacePtr<IDtUnknown> group = Widget(kGroupPanelWidgetBoss, 2);
    InterfacePtr<IDtUnknown> box = Widget(kCheckBoxWidgetBoss, 3);
    Adopt(root.get(), group.get());
    Adopt(group.get(), box.get());
    InterfacePtr<IWidgetParent> fromBox = Query<IWidgetParent>(box);
    InterfacePtr<IWidgetParent> fromGroup = Query<IWidgetParent>(group);

    // Root and group both have panel children; the walk upwards from the box meets the group
    // first.
    EXPECT_EQ(Root(fromBox->QueryParentFor(kPanelChildrenIID)), group.get()) << "the nearest of two";
    EXPECT_EQ(Root(fromBox->QueryParentFor(kGroupTitleIID)), group.get());
    EXPECT_EQ(Root(fromGroup->QueryParentFor(kPanelChildrenIID)), root.get());
    // The search starts at the parent, so the group's own title interface does not count, and the
    // root has none.
    EXPECT_EQ(fromGroup->QueryParentFor(kGroupTitleIID), nullptr) << "only the group itself has it";
    EXPECT_EQ(fromBox->QueryParentFor(kCheckBoxStateIID), nullptr);
    // GetParent returns a pointer that is compared directly and not adopted, unlike the result of
    // QueryParentFor.
    EXPECT_EQ(fromBox->GetParent(), group.get());
    EXPECT_EQ(Query<IWidgetParent>(root)->GetParent(), nullptr);
}

TEST_F(WidgetHierarchyTest, APanelHoldsItsChildrenUntilItLetsThemGo) {
    // The application may already have live objects, so the counts below are measured against this
    // one.
    const std::size_t before = App().Objects().Accounting().LiveObjects();
    InterfacePtr<IDtUnknown> panel = Widget(kPanelWidgetBoss, 1);
    InterfacePtr<IDtUnknown> kept = Widget(kStaticTextWidgetBoss, 2);
    // The temporary's reference ends with this statement, leaving the panel as the sole holder.
    // `kept` has a second holder, the test itself.
    Adopt(panel.get(), Widget(kStaticTextWidgetBoss, 3).get());
    Adopt(panel.get(), kept.get());
    Adopt(panel.get(), Widget(kStaticTextWidgetBoss, 4).get());
    InterfacePtr<IPanelChildren> children = Query<IPanelChildren>(panel);
    EXPECT_EQ(children->Length(), 3);
    EXPECT_EQ(App().Objects().Accounting().LiveObjects(), before + 4) << "the panel keeps the children it was given";

    // The argument is an index, not a widget ID. The children are 3, 2 and 4 in that order, so
    // this removes widget 4, and `kept`, whose ID is 2, stays at index 1.
    children->RemoveChild(2);
    EXPECT_EQ(App().Objects().Accounting().LiveObjects(), before + 3);
    EXPECT_EQ(children->GetChild(1), kept.get());
    EXPECT_EQ(children->GetChild(2), nullptr);
    // This pointer also holds the panel object, so it has to go too before panel.reset() can
    // destroy the panel.
    children.reset();
    panel.reset();

    EXPECT_EQ(App().Objects().Accounting().LiveObjects(), before + 1) << "only the child held elsewhere lives on";
    // A surviving child must forget its destroyed parent, or GetParent would return a dangling
    // pointer.
    EXPECT_EQ(Query<IWidgetParent>(kept)->GetParent(), nullptr);
}

TEST_F(WidgetHierarchyTest, FindWidgetSearchesAllDescendants) {
    InterfacePtr<IDtUnknown> root = Widget(kPanelWidgetBoss, 1);
    InterfacePtr<IDtUnknown> group = Widget(kGroupPanelWidgetBoss, 2);
    InterfacePtr<IDtUnknown> title = Widget(kGroupTitleWidgetBoss, 3);
    InterfacePtr<IDtUnknown> deep = Widget(kCheckBoxWidgetBoss, 4);
    InterfacePtr<IDtUnknown> last = Widget(kStaticTextWidgetBoss, 5);
    Adopt(root.get(), group.get());
    Adopt(group.get(), title.get());
    Adopt(title.get(), deep.get());
    Adopt(root.get(), last.get());
    InterfacePtr<IPanelChildren> children = Query<IPanelChildren>(root);

    // Widget 4 lies three levels down, below the title inside the group. Widget 5 comes after that
    // whole branch, so the search must also return to the root's remaining children.
    EXPECT_EQ(children->FindWidget(4), deep.get());
    EXPECT_EQ(children->FindWidget(5), last.get());
    EXPECT_EQ(children->FindWidget(1), nullptr) << "the panel is not its own descendant";
    EXPECT_EQ(children->FindWidget(9), nullptr);
}

TEST_F(WidgetHierarchyTest, APanelViewAttachesItselfThenItsChildrenAndDetachesInReverse) {
    // The factory and both classes must be known before Widget can make the observed objects.
    App().Objects().Factories().Register(HostFactory<AttachLog>(kAttachLogImpl));
    App().Objects().Classes().Add(
        {"observed check box", kObservedCheckBoxBoss, kCheckBoxWidgetBoss, {{kObserverIID, kAttachLogImpl}}}, "test");
    App().Objects().Classes().Add(
        {"observed panel", kObservedPanelBoss, kPanelWidgetBoss, {{kObserverIID, kAttachLogImpl}}}, "test");
    InterfacePtr<IDtUnknown> root = Widget(kObservedPanelBoss, 1);
    // A plain group without the logging observer: it leaves no entry of its own, but its child,
    // widget 4, must still be reached through it.
    InterfacePtr<IDtUnknown> group = Widget(kGroupPanelWidgetBoss, 2);
    Adopt(root.get(), Widget(kObservedCheckBoxBoss, 3).get());
    Adopt(root.get(), group.get());
    Adopt(group.get(), Widget(kObservedCheckBoxBoss, 4).get());
    // Drops whatever building the tree may have logged, so that the list below starts with
    // DoAutoAttach.
    gAttachLog.clear();

    View(root)->DoAutoAttach();
    // Counted while still attached: one observer each for widgets 1, 3 and 4.
    EXPECT_EQ(vx::AutoAttachedObservers(), 3u);
    View(root)->DoAutoDetach();

    EXPECT_EQ(gAttachLog,
              (std::vector<std::string>{"attach 1", "attach 3", "attach 4", "detach 4", "detach 3", "detach 1"}));
}

TEST_F(WidgetHierarchyTest, EnabledAndVisibleNeedEveryAncestorToBeSo) {
    InterfacePtr<IDtUnknown> root = Widget(kPanelWidgetBoss, 1);
    InterfacePtr<IDtUnknown> group = Widget(kGroupPanelWidgetBoss, 2);
    InterfacePtr<IDtUnknown> box = Widget(kCheckBoxWidgetBoss, 3);
    Adopt(root.get(), group.get());
    Adopt(group.get(), box.get());

    View(root)->Disable(kTrue16);
    EXPECT_FALSE(View(box)->IsEnabled());
    // IsEnabled combines the states up the tree, while GetEnableState tells the widget's own. As
    // the box keeps its 1, enabling the root again is enough to bring it back.
    EXPECT_EQ(View(box)->GetEnableState(), 1) << "its own state is unchanged";
    View(root)->Enable(kTrue16, kTrue16);
    EXPECT_TRUE(View(box)->IsEnabled());

    View(group)->Hide(kTrue16);
    EXPECT_FALSE(View(box)->IsVisible());
    // Visibility follows the same rule: hiding the group leaves the box's own state at 1, so
    // showing the group restores it.
    EXPECT_EQ(View(box)->GetVisibleState(), 1);
    EXPECT_FALSE(View(box)->HitTest({0, 0}));
    View(group)->Show(kTrue16);
    EXPECT_TRUE(View(box)->IsVisible());
}

TEST_F(WidgetHierarchyTest, FramesAreRelativeToTheParentsFrame) {
    InterfacePtr<IDtUnknown> root = Widget(kPanelWidgetBoss, 1, {0, 0, 340, 200});
    InterfacePtr<IDtUnknown> group = Widget(kGroupPanelWidgetBoss, 2, {15, 55, 335, 165});
    InterfacePtr<IDtUnknown> box = Widget(kCheckBoxWidgetBoss, 3, {28, 15, 230, 27});
    Adopt(root.get(), group.get());
    Adopt(group.get(), box.get());

    // Adds the origins of the ancestors: the root is at 0, 0 and the group at 15, 55, so the box's
    // 28, 15 becomes 43, 70 and its 230, 27 becomes 245, 82.
    EXPECT_EQ(View(box)->GetBBox(), (DtRect{43, 70, 245, 82}));
    // The left and top edges belong to the widget; one unit further left is outside.
    EXPECT_TRUE(View(box)->HitTest({43, 70}));
    EXPECT_FALSE(View(box)->HitTest({42, 70}));
    EXPECT_EQ(View(box)->GetContentToWindowTransform(), (DtPoint{43, 70}));

    // The group's origin becomes 20, 50, which puts the box at 20 + 28 = 48 and 50 + 15 = 65. Its
    // own frame is untouched because it is relative to the group.
    View(group)->MoveTo({20, 50}, kTrue16);
    EXPECT_EQ(View(box)->GetContentToWindowTransform(), (DtPoint{48, 65})) << "the child follows its moved parent";
    EXPECT_EQ(View(box)->GetFrame(), (DtRect{28, 15, 230, 27}));
}

TEST_F(WidgetHierarchyTest, FrameBindingsSayWhichEdgesFollowTheParentsSize) {
    // The parent grows from 100 by 100 to 120 by 105, so a bound right or left edge moves by 20
    // and a bound bottom or top edge by 5. With kBindRight, 50 becomes 70; with both sides bound
    // the box shifts and keeps its width; with kBindLeft alone it shrinks from 40 to 20.
    const struct {
        FrameBinding binding;
        DtRect after;
    } cases[] = {
        {0, {10, 10, 50, 30}},
        {vx::kBindRight, {10, 10, 70, 30}},
        {vx::kBindLeft | vx::kBindRight, {30, 10, 70, 30}},
        {vx::kBindBottom, {10, 10, 50, 35}},
        {vx::kBindTop | vx::kBindBottom, {10, 15, 50, 35}},
        {vx::kBindLeft, {30, 10, 50, 30}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.binding);
        InterfacePtr<IDtUnknown> box = Widget(kCheckBoxWidgetBoss, 3, {10, 10, 50, 30});
        View(box)->SetFrameBinding(test.binding);

        // The old width and height come first, then the new ones; the difference between them is
        // what moves the edges.
        View(box)->AdaptToParentsSize(100, 100, 120, 105);

        EXPECT_EQ(View(box)->GetFrame(), test.after);
    }
    InterfacePtr<IDtUnknown> narrow = Widget(kCheckBoxWidgetBoss, 3, {10, 10, 50, 30});
    View(narrow)->SetFrameBinding(vx::kBindLeft);
    // The left edge moves by 100, from 10 to 110, and passes the unbound right edge at 50. The
    // right edge is then brought to 110 as well, which leaves a width of zero instead of a
    // negative one.
    View(narrow)->AdaptToParentsSize(100, 100, 200, 100);
    EXPECT_EQ(View(narrow)->GetFrame(), (DtRect{110, 10, 110, 30})) << "a frame never turns inside out";
}

}  // namespace
}  // namespace vellix::test
