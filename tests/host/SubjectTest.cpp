/*
 * Checks how a widget's subject delivers broadcasts to its observers: in what order, under which
 * protocol, and what happens when the list, the blocking flag or the subject itself changes during
 * delivery. Named observers write into one shared log, and a broadcast helper hands that log back,
 * so an expected list of names gives both who heard the change and in which order. Tests that need
 * a reaction in the middle of a broadcast replace an observer's callback, which must then write
 * its own name.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "HostTest.h"
#include "RecordingObserver.h"
#include "vx/FaultInjection.h"
#include "vx/ids/VellixIDs.h"

namespace vellix::test {
namespace {

constexpr InterfaceID kFirstProtocol = 0x7001;
constexpr InterfaceID kSecondProtocol = 0x7002;
constexpr MessageID kChange = 0x7101;

class SubjectTest : public HostTest {
public:
    void SetUp() override {
        HostTest::SetUp();
        fWidget = Make(kButtonWidgetBoss);
        fSubject = Query<ISubject>(fWidget);
    }
    void TearDown() override {
        fSubject.reset();
        fWidget.reset();
        HostTest::TearDown();
    }

    // An observer that writes its name into the shared log when it hears something.
    RecordingObserver& Named(const std::string& name) {
        // The subject is given the observer's address and tests hold references, so the container
        // must not move its elements when it grows. A deque keeps them in place on emplace_back,
        // where a vector would not.
        RecordingObserver& observer = fObservers.emplace_back();
        observer.onChange = [this, name](MessageID, InterfaceID) { fLog.push_back(name); };
        return observer;
    }
    void Attach(IObserver& observer, InterfaceID protocol = kFirstProtocol) {
        fSubject->AddObserver(&observer, protocol, kObserverIID);
    }
    void Detach(IObserver& observer, InterfaceID protocol = kFirstProtocol) {
        fSubject->RemoveObserver(&observer, protocol, kObserverIID);
    }
    std::vector<std::string> Deliver(InterfaceID protocol = kFirstProtocol, void* data = nullptr) {
        // Drops whatever earlier broadcasts left. It comes before the broadcast, so the log is
        // empty even when that throws.
        fLog.clear();
        fSubject->Broadcast(kChange, protocol, data);
        return std::exchange(fLog, {});
    }

    InterfacePtr<IDtUnknown> fWidget;
    InterfacePtr<ISubject> fSubject;
    std::deque<RecordingObserver> fObservers;
    std::vector<std::string> fLog;
};

TEST_F(SubjectTest, DeliversInAttachOrderUnderTheBroadcastProtocolOnly) {
    RecordingObserver& a = Named("a");
    RecordingObserver& b = Named("b");
    RecordingObserver& c = Named("c");
    // Attached in a different order than created, so the result can only come from the order of
    // attaching.
    Attach(c);
    Attach(b, kSecondProtocol);
    Attach(a);
    int data = 0;

    EXPECT_EQ(Deliver(kFirstProtocol, &data), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(a.lastData, &data);
    EXPECT_EQ(a.lastSubject, fSubject.get());
    EXPECT_EQ(Deliver(kSecondProtocol), std::vector<std::string>{"b"});
    EXPECT_EQ(fSubject->CountObservers(kFirstProtocol), 2);
}

TEST_F(SubjectTest, AnEntryIsOneObserverUnderOneProtocolAndObserverInterface) {
    RecordingObserver& a = Named("a");
    // The second identical attach adds nothing. The two deliveries come from the two observer
    // interfaces, and detaching one of these entries leaves the other in place.
    Attach(a);
    Attach(a);
    fSubject->AddObserver(&a, kFirstProtocol, kSubjectIID);

    EXPECT_EQ(Deliver(), (std::vector<std::string>{"a", "a"})) << "a second observer interface is a second entry";
    EXPECT_TRUE(fSubject->HasObserver(&a, kFirstProtocol, kObserverIID));
    EXPECT_FALSE(fSubject->HasObserver(&a, kSecondProtocol, kObserverIID));
    Detach(a);
    EXPECT_FALSE(fSubject->HasObserver(&a, kFirstProtocol, kObserverIID));
    EXPECT_TRUE(fSubject->HasObserver(&a, kFirstProtocol, kSubjectIID));
}

TEST_F(SubjectTest, ABroadcastInsideABroadcastIsDeliveredAtOnce) {
    RecordingObserver& a = Named("a");
    RecordingObserver& nested = Named("nested");
    RecordingObserver& c = Named("c");
    Attach(a);
    Attach(nested, kSecondProtocol);
    Attach(c);
    // The inner broadcast runs to its end before the outer one goes on, so "nested" comes between
    // "a" and "c".
    a.onChange = [&](MessageID, InterfaceID) {
        fLog.push_back("a");
        fSubject->Broadcast(kChange, kSecondProtocol, nullptr);
    };

    EXPECT_EQ(Deliver(), (std::vector<std::string>{"a", "nested", "c"}));
}

// A detached observer that has not been reached yet is skipped at once, while a new one is first
// heard in the next broadcast. Detaching and attaching again makes a new entry at the end: b
// misses the running broadcast and then follows c.
TEST_F(SubjectTest, ObserversAttachingOrDetachingDuringDeliveryWaitForTheNextBroadcast) {
    struct Case {
        const char* what;
        std::function<void(SubjectTest&, RecordingObserver& a, RecordingObserver& b, RecordingObserver& d)> duringA;
        std::vector<std::string> running;
        std::vector<std::string> next;
    };
    const std::vector<Case> cases = {
        {"nothing", [](auto&, auto&, auto&, auto&) {}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"detaches the next one", [](auto& t, auto&, auto& b, auto&) { t.Detach(b); }, {"a", "c"}, {"a", "c"}},
        {"detaches itself", [](auto& t, auto& a, auto&, auto&) { t.Detach(a); }, {"a", "b", "c"}, {"b", "c"}},
        {"attaches another",
         [](auto& t, auto&, auto&, auto& d) { t.Attach(d); },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
        {"detaches the next one and attaches it again",
         [](auto& t, auto&, auto& b, auto&) {
             t.Detach(b);
             t.Attach(b);
         },
         {"a", "c"},
         {"a", "c", "b"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Destroys the observers of the case before, which is possible only because the end of the
        // loop has detached them all.
        fObservers.clear();
        RecordingObserver& a = Named("a");
        RecordingObserver& b = Named("b");
        RecordingObserver& c = Named("c");
        RecordingObserver& d = Named("d");
        bool first = true;
        a.onChange = [&](MessageID, InterfaceID) {
            fLog.push_back("a");
            // The action runs in the first of the two broadcasts only, so the second shows its
            // lasting effect.
            if (std::exchange(first, false)) test.duringA(*this, a, b, d);
        };
        Attach(a);
        Attach(b);
        Attach(c);

        EXPECT_EQ(Deliver(), test.running);
        EXPECT_EQ(Deliver(), test.next);
        for (RecordingObserver* observer : {&a, &b, &c, &d}) Detach(*observer);
    }
}

TEST_F(SubjectTest, BlockedChangesAreNotDeliveredNorKept) {
    RecordingObserver& a = Named("a");
    RecordingObserver& b = Named("b");
    Attach(a);
    Attach(b);

    fSubject->SetChangesBlocked(kTrue16);
    EXPECT_TRUE(fSubject->GetChangesBlocked());
    EXPECT_TRUE(Deliver().empty());
    fSubject->SetChangesBlocked(kFalse16);
    // One delivery each: the broadcast made while blocked was dropped, not saved up for later.
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"a", "b"}));

    a.onChange = [&](MessageID, InterfaceID) {
        fLog.push_back("a");
        fSubject->SetChangesBlocked(kTrue16);
    };
    EXPECT_EQ(Deliver(), std::vector<std::string>{"a"}) << "blocking stops the running broadcast";
}

TEST_F(SubjectTest, AnObjectThatEndsDuringDeliveryEndsTheBroadcast) {
    RecordingObserver& a = Named("a");
    RecordingObserver& b = Named("b");
    Attach(a);
    Attach(b);
    // Takes the reference out of the smart pointer without giving it up. Once the widget's pointer
    // is reset, this raw one holds the last reference, and the teardown finds both pointers empty.
    ISubject* subject = fSubject.release();
    fWidget.reset();
    a.onChange = [&](MessageID, InterfaceID) {
        fLog.push_back("a");
        subject->Release();  // the last reference: the widget and its subject end here
    };

    // The subject is gone when a's callback returns, so the broadcast has to end there without
    // reaching b.
    subject->Broadcast(kChange, kFirstProtocol, nullptr);

    EXPECT_EQ(fLog, std::vector<std::string>{"a"});
}

TEST_F(SubjectTest, AnInjectedFaultStopsTheBroadcastBeforeAnyDelivery) {
    RecordingObserver& a = Named("a");
    Attach(a);
    // A count of 2 lets the first broadcast through and makes the second one throw.
    vx::ArmFault("Broadcast", 2);

    EXPECT_EQ(Deliver(), std::vector<std::string>{"a"});
    EXPECT_THROW(Deliver(), vx::InjectedFault);
    EXPECT_TRUE(fLog.empty());
}

}  // namespace
}  // namespace vellix::test
