// Vellix's object model: an object aggregates one implementation per interface, as its
// class and its parents bind them, and shares one reference count among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/ObjectError.h"
#include "objects/ObjectModel.h"
#include "vx/FactoryFunctions.h"
#include "vx/ImplementationOf.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {
namespace {

constexpr InterfaceID kFirstIID = 0x7001;
constexpr InterfaceID kSecondIID = 0x7002;
constexpr InterfaceID kThirdIID = 0x7003;
constexpr ClassID kBaseClass = 0x7101;
constexpr ClassID kDerivedClass = 0x7102;
constexpr ClassID kGrandChildClass = 0x7103;

// Declares no kIID of its own, so the tests name the wanted interface whenever they ask for an
// IPart.
class IPart : public IDtUnknown {
public:
    virtual ImplementationID Which() = 0;
};

// Global because the parts are built through plain function pointers and know nothing of the
// fixture. SetUp empties it, so each test sees only its own events.
std::vector<std::string> gEvents;

// The number is a template parameter so that each registered implementation is a type of its own
// that logs and reports its own ID.
template <ImplementationID kID>
class Part final : public ImplementationOf<IPart> {
public:
    explicit Part(IDtUnknown* owner) : ImplementationOf(owner) { gEvents.push_back("create " + std::to_string(kID)); }
    ~Part() { gEvents.push_back("destroy " + std::to_string(kID)); }
    ImplementationID Which() override { return kID; }
};

// Create and destroy are taken from the same Part<kID>, so the type that is destroyed is the type
// that was built.
template <ImplementationID kID>
Factory PartFactory() {
    return Factory{kID, 7, &ConstructForOwner<Part<kID>>, &DestroyAndFree<Part<kID>>, nullptr};
}

class ObjectModelTest : public testing::Test {
protected:
    // Three classes in a chain: the base binds first to 1 and second to 2, the derived class
    // rebinds second to 3, and the grandchild adds third as 4. Registering the factories here
    // leaves these bindings resolved, which the test of the orphan class relies on when it expects
    // exactly one unresolved binding.
    void SetUp() override {
        gEvents.clear();
        model.Factories().Register(PartFactory<1>());
        model.Factories().Register(PartFactory<2>());
        model.Factories().Register(PartFactory<3>());
        model.Factories().Register(PartFactory<4>());
        model.Classes().Add({"kBaseClass", kBaseClass, 0, {{kFirstIID, 1}, {kSecondIID, 2}}}, "test");
        model.Classes().Add({"kDerivedClass", kDerivedClass, kBaseClass, {{kSecondIID, 3}}}, "test");
        model.Classes().Add({"", kGrandChildClass, kDerivedClass, {{kThirdIID, 4}}}, "test");
        model.SetReporter([this](const std::string& message) { reports.push_back(message); });
    }
    // Runs after the test body's local pointers are gone, so a count other than zero means that a
    // test or the model kept a reference.
    void TearDown() override {
        EXPECT_EQ(model.Accounting().LiveObjects(), 0u);
        EXPECT_EQ(model.Accounting().OutstandingReferences(), 0u);
    }

    // Yields 0 for an interface the object lacks; no implementation here has that ID. The
    // reference taken for the question is given back on return, so calling this leaves the counts
    // as they were.
    ImplementationID Which(IDtUnknown* object, InterfaceID iid) {
        InterfacePtr<IPart> part(object, iid);
        return part ? part->Which() : 0;
    }

    ObjectModel model;
    std::vector<std::string> reports;
};

// First comes from the base two steps up, second is the derived class's 3 and not the base's 2,
// and third is the class's own.
TEST_F(ObjectModelTest, AClassOwnBindingWinsOverItsParents) {
    auto object = model.Create<IDtUnknown>(kGrandChildClass);
    ASSERT_TRUE(object);
    EXPECT_EQ(Which(object.get(), kFirstIID), 1u);
    EXPECT_EQ(Which(object.get(), kSecondIID), 3u);
    EXPECT_EQ(Which(object.get(), kThirdIID), 4u);
    EXPECT_EQ(model.Accounting().LiveObjects(), 1u);
    EXPECT_EQ(model.Accounting().OutstandingReferences(), 1u);
}

TEST_F(ObjectModelTest, EveryInterfaceSharesTheObjectsCountAndTheLastReleaseDestroysAllParts) {
    // release() hands the reference to a raw pointer, so the test does the counting by hand: one
    // from Create, two after QueryInterface, one after the first Release, none after the second.
    IDtUnknown* object = model.Create(kDerivedClass, kFirstIID).release();
    ASSERT_NE(object, nullptr);
    IDtUnknown* second = object->QueryInterface(kSecondIID);
    EXPECT_EQ(model.Accounting().OutstandingReferences(), 2u);
    object->Release();
    EXPECT_EQ(model.Accounting().LiveObjects(), 1u);
    second->Release();
    // The base's interface first, and the destruction in reverse.
    const std::vector<std::string> expected = {"create 1", "create 3", "destroy 3", "destroy 1"};
    EXPECT_EQ(gEvents, expected);
}

// An implementation that looks for a later-bound interface of its object while it is
// being constructed, as an observer looks for its setup data.
class Seeker final : public ImplementationOf<IPart> {
public:
    // Asking the owner for the second interface makes the model build that part now, in the middle
    // of building this one. The temporary pointer gives its reference back before the constructor
    // ends.
    explicit Seeker(IDtUnknown* owner) : ImplementationOf(owner) {
        InterfacePtr<IPart> later(owner, kSecondIID);
        gEvents.push_back(later ? "seeker found " + std::to_string(later->Which()) : "seeker found nothing");
    }
    ImplementationID Which() override { return 9; }
};

TEST_F(ObjectModelTest, AnImplementationFindsALaterInterfaceWhileItIsBuilt) {
    model.Factories().Register(Factory{9, 7, &ConstructForOwner<Seeker>, &DestroyAndFree<Seeker>, nullptr});
    model.Classes().Add({"kSeekerBoss", 0x7202, 0, {{kFirstIID, 9}, {kSecondIID, 2}}}, "test");
    auto object = model.Create<IDtUnknown>(0x7202);
    ASSERT_TRUE(object);
    // Part 2 is logged first although the class lists implementation 9 before it, since it was
    // built on demand. It is logged once, so the model does not build it again when its turn
    // comes.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"create 2", "seeker found 2"}));
    object.reset();
    EXPECT_EQ(gEvents.back(), "destroy 2");
}

TEST_F(ObjectModelTest, AnInterfaceTheObjectLacksYieldsNullAndNoLeak) {
    EXPECT_FALSE(model.Create(kBaseClass, kThirdIID));
    // The object is built in full before the interface is found missing: two parts created and two
    // destroyed make four events.
    EXPECT_EQ(gEvents.size(), 4u);
}

// A class may bind an interface to an implementation of another interface; asked for the
// interface, the object then answers as if it lacked it, and the reference it gave is
// given back.
class IOther : public IDtUnknown {
public:
    // The same ID that kBaseClass binds to Part<1>, which is an IPart and no IOther. The lookup
    // therefore finds a part, but of the wrong type.
    static constexpr InterfaceID kIID = kFirstIID;

    virtual int Other() = 0;
};

TEST_F(ObjectModelTest, AnImplementationOfAnotherInterfaceCountsAsMissing) {
    auto object = model.Create<IDtUnknown>(kBaseClass);
    ASSERT_TRUE(object);
    const std::size_t references = model.Accounting().OutstandingReferences();
    InterfacePtr<IOther> other(object.get());
    EXPECT_FALSE(other);
    EXPECT_EQ(model.Accounting().OutstandingReferences(), references);
    // Here a second object is built only to be refused, so it must be gone again: one live object
    // remains, the one held above.
    EXPECT_FALSE(model.Create<IOther>(kBaseClass));
    EXPECT_EQ(model.Accounting().LiveObjects(), 1u);
    EXPECT_EQ(model.Accounting().OutstandingReferences(), references);
    EXPECT_EQ(Which(object.get(), kFirstIID), 1u);
}

TEST_F(ObjectModelTest, ABindingWithoutFactoryNamesTheClassAndTheImplementation) {
    // Inherits the bindings to 1 and 2, which have factories, and adds one to 0x4E99, which has
    // none.
    model.Classes().Add({"kOrphanBoss", 0x7200, kBaseClass, {{kThirdIID, 0x4E99}}}, "test");
    try {
        model.Create<IDtUnknown>(0x7200);
        FAIL() << "an object with an unregistered implementation was built";
    } catch (const ObjectError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("0x7200 kOrphanBoss"), std::string::npos) << message;
        EXPECT_NE(message.find("0x4E99"), std::string::npos) << message;
    }
    // Nothing is built for a class that cannot be complete.
    EXPECT_TRUE(gEvents.empty());
    ASSERT_EQ(model.UnresolvedBindings().size(), 1u);
    EXPECT_EQ(model.UnresolvedBindings()[0].implementation, 0x4E99u);
}

TEST_F(ObjectModelTest, ACreateFunctionThatYieldsNullIsReported) {
    // The destroy function may be null because no part ever comes out of this factory.
    model.Factories().Register(Factory{5, 7, [](IDtUnknown*) -> IDtUnknown* { return nullptr; }, nullptr, nullptr});
    model.Classes().Add({"kStarvedBoss", 0x7201, 0, {{kFirstIID, 1}, {kSecondIID, 5}}}, "test");
    EXPECT_THROW(model.Create<IDtUnknown>(0x7201), ObjectError);
    // Part 1 was already built when implementation 5 yielded null, so it has to be taken down
    // before the error leaves Create.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"create 1", "destroy 1"}));
}

TEST_F(ObjectModelTest, UnknownClassesAndParentCyclesAreRefused) {
    EXPECT_THROW(model.Create<IDtUnknown>(0x7999), ObjectError);
    // Add accepts a class whose parent is not known yet, so a cycle can only be noticed when the
    // parents are walked: 0x7301 leads to 0x7302 and back. Create must throw and IsDerivedFrom
    // must answer false, and neither may walk on forever.
    model.Classes().Add({"kLoopA", 0x7301, 0x7302, {}}, "test");
    model.Classes().Add({"kLoopB", 0x7302, 0x7301, {}}, "test");
    EXPECT_THROW(model.Create<IDtUnknown>(0x7301), ObjectError);
    EXPECT_FALSE(model.Classes().IsDerivedFrom(0x7301, kBaseClass));
    EXPECT_TRUE(model.Classes().IsDerivedFrom(kGrandChildClass, kBaseClass));
}

}  // namespace
}  // namespace vellix
