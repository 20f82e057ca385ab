/*
 * Starts an application for each test and, once the test is over, compares the counts of objects,
 * references and allocations with those noted at the start.
 */
#include "HostTest.h"

#include "vx/CObserver.h"
#include "vx/FaultInjection.h"
#include "vx/Memory.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IPanelChildren.h"

namespace vellix::test {

void HostTest::SetUp() {
    // Read before the application exists, so that it can be compared after the application is
    // gone.
    fAllocationsBefore = vx::LiveAllocations();
    fApplication = std::make_unique<Application>();
    // The application object itself, which the application holds.
    fObjectsAtStart = App().Objects().Accounting().LiveObjects();
    fReferencesAtStart = App().Objects().Accounting().OutstandingReferences();
}

void HostTest::TearDown() {
    // Comes first so that a fault left armed by a test cannot strike during the shutdown.
    vx::DisarmFaults();
    // Read while the application still runs, since the accounting belongs to it.
    EXPECT_EQ(App().Objects().Accounting().LiveObjects(), fObjectsAtStart) << "objects left alive";
    EXPECT_EQ(App().Objects().Accounting().OutstandingReferences(), fReferencesAtStart) << "references not released";
    EXPECT_EQ(vx::AutoAttachedObservers(), 0u) << "observers left attached";
    fApplication.reset();
    EXPECT_EQ(vx::LiveAllocations(), fAllocationsBefore) << "runtime memory not freed";
}

InterfacePtr<IDtUnknown> HostTest::Make(ClassID widgetClass) {
    auto object = App().Objects().Create<IDtUnknown>(widgetClass);
    // This does not stop the test: on failure the caller gets an empty holder.
    EXPECT_TRUE(object) << "class 0x" << std::hex << widgetClass;
    return object;
}

void HostTest::Adopt(IDtUnknown* parent, IDtUnknown* child) {
    InterfacePtr<IPanelChildren> children(parent);
    // A failed ASSERT leaves only this function, and the calling test goes on.
    ASSERT_TRUE(children);
    children->AddChild(child);
}

void HostTest::Listen(IDtUnknown* object, IObserver& observer, std::initializer_list<InterfaceID> protocols) {
    InterfacePtr<ISubject> subject(object);
    ASSERT_TRUE(subject);
    for (InterfaceID protocol : protocols) subject->AddObserver(&observer, protocol, kObserverIID);
}

}  // namespace vellix::test
