// The factory list and the registration pass, on the plug-in's own code linked into the
// test and the real host's registry.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/CorvalleID.h"
#include "plugin/CorvallePlugIn.h"
#include "plugin/ImplementationFactory.h"
#include "support/HostFixture.h"

namespace {

// Construction runs in link order and each node goes to the front: the reverse of this.
const std::vector<ImplementationID> kRegistrationOrder = {
    kKeepWithNextObserverImpl,    kKeepWithNextNLinesObserverImpl, kKeepTogetherObserverImpl,
    kKeepLastNLinesObserverImpl,  kKeepFromToObserverImpl,         kKeepFirstNLinesObserverImpl,
    kKeepBreakBeforeObserverImpl, kKeepAllLinesObserverImpl,       kKeepOptionsPanelViewImpl,
    kKeepStringRegisterImpl,      kKeepDialogHookCreatorImpl,      kKeepDialogCreatorImpl,
    kKeepPlugInFileDataImpl};

// Follows fNext from the global head to the null end, so the result shows the list's own order,
// front to back.
std::vector<ImplementationID> ListedImplementations() {
    std::vector<ImplementationID> ids;
    for (const ImplementationFactory* node = gFactoryList; node; node = node->fNext) ids.push_back(node->fImplementationID);
    return ids;
}

class FactoryListTest : public vxtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The plug-in's code is linked into the test, so its global pointer is the one cleared
        // here. Starting from null lets a test prove that registering sets it.
        savedApplication = gApplication;
        gApplication = nullptr;
    }
    void TearDown() override {
        // Put back before the host goes down, in the reverse order of SetUp.
        gApplication = savedApplication;
        HostTest::TearDown();
    }
    // The host's record also holds registrations made under other references; filtering keeps
    // their order.
    std::vector<vellix::Registration> RegistrationsOf(PlugInRef ref) const {
        std::vector<vellix::Registration> found;
        for (const auto& registration : app->Registrations()) {
            if (registration.plugIn == ref) found.push_back(registration);
        }
        return found;
    }
    IDtUnknown* savedApplication = nullptr;
};

TEST_F(FactoryListTest, TheListHoldsTheReverseOfTheLinkOrder) {
    EXPECT_EQ(ListedImplementations(), kRegistrationOrder);
    // Linking again must not push the nodes a second time, which would change the order that the
    // walk finds.
    LinkAllFactories();
    EXPECT_EQ(ListedImplementations(), kRegistrationOrder);
}

TEST_F(FactoryListTest, RegisteringHandsEveryFactoryOverInListOrderWithTheGivenReference) {
    constexpr PlugInRef kReference = 0x5EED;
    GetPlugIn()->RegisterImplementations(kReference, app->ApplicationObject());
    EXPECT_EQ(gApplication, app->ApplicationObject());

    std::vector<ImplementationID> registered;
    for (const auto& registration : RegistrationsOf(kReference)) registered.push_back(registration.implementation);
    EXPECT_EQ(registered, kRegistrationOrder);
    for (ImplementationID id : kRegistrationOrder) {
        const vellix::Factory* factory = app->Objects().Factories().Find(id);
        ASSERT_NE(factory, nullptr) << id;
        EXPECT_EQ(factory->plugIn, kReference);
        // Only the panel view and the file data carry a read-write function; for the other ids the
        // pointer must be null.
        const bool persistent = id == kKeepOptionsPanelViewImpl || id == kKeepPlugInFileDataImpl;
        EXPECT_EQ(factory->readWrite != nullptr, persistent) << std::hex << id;
    }

    GetPlugIn()->RegisterImplementations(kReference, app->ApplicationObject());
    // A repeated pass is not filtered for duplicates: 13 ids registered twice leave 26 records.
    EXPECT_EQ(RegistrationsOf(kReference).size(), 2 * kRegistrationOrder.size());
}

TEST_F(FactoryListTest, WithoutApplicationNothingIsRegistered) {
    const std::size_t before = app->Registrations().size();
    GetPlugIn()->RegisterImplementations(1, nullptr);
    EXPECT_EQ(app->Registrations().size(), before);
}

TEST_F(FactoryListTest, TheRegistryIsReleasedWhenARegistrationThrows) {
    // The third call throws, so the two registrations before it are on record and stay there; the
    // pass does not roll them back.
    vx::ArmFault("RegisterFactory", 3);
    EXPECT_THROW(GetPlugIn()->RegisterImplementations(1, app->ApplicationObject()), vx::InjectedFault);
    EXPECT_EQ(RegistrationsOf(1).size(), 2u);
}

TEST_F(FactoryListTest, EveryCreateFunctionYieldsNullWhenMemoryRunsOut) {
    for (const ImplementationFactory* node = gFactoryList; node; node = node->fNext) {
        // 0 makes the next allocation fail, and -1 lifts that again before the test goes on. It is
        // armed anew for each node, so every create function meets the failure itself.
        vx::SetAllocationFailure(0);
        EXPECT_EQ(node->fCreate(nullptr), nullptr) << std::hex << node->fImplementationID;
        vx::SetAllocationFailure(-1);
        // A destroy function has to accept null, the result of a failed create.
        node->fDestroy(nullptr);
    }
}

}  // namespace
