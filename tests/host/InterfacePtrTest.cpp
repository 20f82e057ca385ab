// InterfacePtr on Vellix's own objects: the one-argument form queries for the interface's
// own ID, a reference is adopted only through Adopt or the object model's create, an
// implementation of another interface counts as missing, and the held reference goes back
// on every path. The fixture's accounting shows that nothing leaks.
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "HostTest.h"
#include "vx/IObjectInfo.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IWidgetData.h"
#include "vx/widgets/IWidgetParent.h"

namespace vellix::test {
namespace {

// A raw pointer is adopted only visibly, and a pointer to the interface itself is no query.
static_assert(!std::is_constructible_v<InterfacePtr<ICheckBoxState>, ICheckBoxState*>);
static_assert(std::is_constructible_v<InterfacePtr<ICheckBoxState>, IDtUnknown*>);
static_assert(!std::is_convertible_v<IDtUnknown*, InterfacePtr<ICheckBoxState>>);
static_assert(!std::is_copy_constructible_v<InterfacePtr<IDtUnknown>>);

// What the one-argument holder found in `object`, beside what a query for the ID gives.
struct Found {
    IDtUnknown* held = nullptr;
    IDtUnknown* queried = nullptr;
};
using Finder = std::function<Found(IDtUnknown*)>;

template <typename Interface>
Finder Finds(InterfaceID iid) {
    return [iid](IDtUnknown* object) {
        const InterfacePtr<Interface> held(object);
        const InterfacePtr<IDtUnknown> queried(object, iid);
        return Found{held.get(), queried.get()};
    };
}

struct QueryCase {
    const char* what;
    ClassID widgetClass;
    Finder find;
    bool present;
};

class QueriesByOwnID : public HostTest, public testing::WithParamInterface<QueryCase> {};

TEST_P(QueriesByOwnID, FindsTheImplementationTheClassBindsToTheInterfacesID) {
    const QueryCase& row = GetParam();
    const auto object = Make(row.widgetClass);
    ASSERT_TRUE(object);
    const std::size_t references = App().Objects().Accounting().OutstandingReferences();
    const Found found = row.find(object.get());
    EXPECT_EQ(found.held != nullptr, row.present);
    // The same implementation as a query for the ID: the holder's pointer is that
    // implementation seen as the interface.
    EXPECT_EQ(found.held, found.queried);
    EXPECT_EQ(App().Objects().Accounting().OutstandingReferences(), references);
}

INSTANTIATE_TEST_SUITE_P(
    HostObjects, QueriesByOwnID,
    testing::Values(
        QueryCase{"CheckBoxState", kCheckBoxWidgetBoss, Finds<ICheckBoxState>(kCheckBoxStateIID), true},
        QueryCase{"TriState", kCheckBoxWidgetBoss, Finds<ITriState>(kTriStateIID), true},
        QueryCase{"ControlView", kCheckBoxWidgetBoss, Finds<IControlView>(kControlViewIID), true},
        QueryCase{"WidgetParent", kCheckBoxWidgetBoss, Finds<IWidgetParent>(kWidgetParentIID), true},
        QueryCase{"ObjectInfo", kCheckBoxWidgetBoss, Finds<IObjectInfo>(kObjectInfoIID), true},
        QueryCase{"Root", kCheckBoxWidgetBoss, Finds<IDtUnknown>(kRootIID), true},
        QueryCase{"CheckBoxText", kCheckBoxWidgetBoss, Finds<ITextValue>(kTextValueIID), true},
        // One ID, another implementation of the same interface.
        QueryCase{"EditBoxText", kNumericEditBoxWidgetBoss, Finds<ITextValue>(kTextValueIID), true},
        QueryCase{"NumericValue", kNumericEditBoxWidgetBoss, Finds<INumericValue>(kNumericValueIID), true},
        QueryCase{"CheckBoxLacksNumber", kCheckBoxWidgetBoss, Finds<INumericValue>(kNumericValueIID), false},
        QueryCase{"EditBoxLacksState", kNumericEditBoxWidgetBoss, Finds<ICheckBoxState>(kCheckBoxStateIID), false},
        QueryCase{"ButtonKind", kButtonWidgetBoss, Finds<IButtonKind>(kButtonKindIID), true},
        QueryCase{"DropDownSelection", kDropDownListWidgetBoss, Finds<IDropDownSelection>(kDropDownSelectionIID),
                  true}),
    [](const testing::TestParamInfo<QueryCase>& row) { return std::string(row.param.what); });

class InterfacePtrTest : public HostTest {
protected:
    std::size_t References() { return App().Objects().Accounting().OutstandingReferences(); }
    std::size_t Objects() { return App().Objects().Accounting().LiveObjects(); }
};

TEST_F(InterfacePtrTest, NothingIsQueriedFromNull) {
    const InterfaceID knownAtRunTime = kCheckBoxStateIID;
    EXPECT_FALSE(InterfacePtr<ICheckBoxState>(nullptr));
    EXPECT_FALSE(InterfacePtr<ICheckBoxState>(nullptr, knownAtRunTime));
    EXPECT_FALSE(InterfacePtr<ICheckBoxState>::Adopt(nullptr));
}

// An ID that the class binds to an implementation of another interface: the holder stays
// empty and the reference that the query or the creation gave goes back at once.
TEST_F(InterfacePtrTest, AnImplementationOfAnotherInterfaceIsGivenBack) {
    const auto box = Make(kCheckBoxWidgetBoss);
    const std::size_t references = References();
    EXPECT_FALSE(InterfacePtr<ITriState>(box.get(), kCheckBoxStateIID));
    EXPECT_EQ(References(), references);
    EXPECT_FALSE(InterfacePtr<ITriState>::Adopt(box->QueryInterface(kCheckBoxStateIID)));
    EXPECT_EQ(References(), references);
    const std::size_t objects = Objects();
    EXPECT_FALSE(App().Objects().Create<INumericValue>(kCheckBoxWidgetBoss));
    EXPECT_EQ(Objects(), objects);
    EXPECT_EQ(References(), references);
}

TEST_F(InterfacePtrTest, AdoptTakesOverTheReferenceAndTheTypedCreateHoldsTheOnlyOne) {
    const std::size_t objects = Objects();
    const std::size_t references = References();
    {
        auto box = App().Objects().Create<ICheckBoxState>(kCheckBoxWidgetBoss);
        ASSERT_TRUE(box);
        EXPECT_EQ(Objects(), objects + 1);
        EXPECT_EQ(References(), references + 1);
        InterfacePtr<IObjectInfo> info(box.get());
        ASSERT_TRUE(info);
        EXPECT_EQ(info->GetClassID(), kCheckBoxWidgetBoss);
        EXPECT_EQ(References(), references + 2);
        const auto view = InterfacePtr<IControlView>::Adopt(box->QueryInterface(kControlViewIID));
        EXPECT_EQ(References(), references + 3);
    }
    EXPECT_EQ(Objects(), objects);
    EXPECT_EQ(References(), references);
}

// Each way a holder can end or hand on its reference; after each the object is held by
// the test's own holder alone.
struct PathCase {
    const char* what;
    std::function<void(IDtUnknown*)> walk;
};

class ReleasesOnEveryPath : public HostTest, public testing::WithParamInterface<PathCase> {};

TEST_P(ReleasesOnEveryPath, GivesEveryReferenceBack) {
    const auto box = Make(kCheckBoxWidgetBoss);
    const std::size_t references = App().Objects().Accounting().OutstandingReferences();
    GetParam().walk(box.get());
    EXPECT_EQ(App().Objects().Accounting().OutstandingReferences(), references);
    EXPECT_TRUE(InterfacePtr<ICheckBoxState>(box.get())) << "the object ended too early";
}

bool ReturnsEarly(IDtUnknown* object) {
    InterfacePtr<ICheckBoxState> state(object);
    if (state) return true;
    ADD_FAILURE() << "no check box state";
    return false;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ReleasesOnEveryPath,
    testing::Values(PathCase{"ScopeEnd", [](IDtUnknown* object) { InterfacePtr<ICheckBoxState> state(object); }},
                    PathCase{"EarlyReturn", [](IDtUnknown* object) { EXPECT_TRUE(ReturnsEarly(object)); }},
                    PathCase{"ExceptionPassing",
                             [](IDtUnknown* object) {
                                 try {
                                     InterfacePtr<ITriState> tri(object);
                                     throw std::runtime_error("passing");
                                 } catch (const std::runtime_error&) {
                                 }
                             }},
                    PathCase{"Reset",
                             [](IDtUnknown* object) {
                                 InterfacePtr<IControlView> view(object);
                                 view.reset();
                                 EXPECT_FALSE(view);
                             }},
                    PathCase{"MovedOn",
                             [](IDtUnknown* object) {
                                 InterfacePtr<ITriState> first(object);
                                 InterfacePtr<ITriState> second(std::move(first));
                                 EXPECT_FALSE(first);  // a moved-from holder holds none
                                 EXPECT_TRUE(second);
                             }},
                    PathCase{"AssignedOver",
                             [](IDtUnknown* object) {
                                 InterfacePtr<ITriState> held(object);
                                 held = InterfacePtr<ITriState>(object);
                                 EXPECT_TRUE(held);
                             }},
                    PathCase{"HandedOutAndAdoptedBack",
                             [](IDtUnknown* object) {
                                 InterfacePtr<ICheckBoxState> state(object);
                                 const auto again = InterfacePtr<ICheckBoxState>::Adopt(state.release());
                                 EXPECT_FALSE(state);
                                 EXPECT_TRUE(again);
                             }}),
    [](const testing::TestParamInfo<PathCase>& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace vellix::test
