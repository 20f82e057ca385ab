// The setup data of an attribute observer, on an object of a class that binds Scrivel's
// implementation as every observer class does.
#include <gtest/gtest.h>

#include <functional>

#include "ScrivelFixture.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IAttributeObserverData.h"

namespace {

constexpr ClassID kTestObserverBoss = 0x7E01;

// The values are not the zeros of a new object, and the three numbers differ from each other, so a
// field that SetUp skips or a minimum swapped with the scale shows up in ExpectRecord.
AttributeObserverSetup DistinctRecord() {
    AttributeObserverSetup setup{};
    setup.fControlIID = kTextValueIID;
    setup.fAttributeClass = kKeepFirstNLinesAttributeBoss;
    setup.fValueIID = kInt16AttrValueIID;
    setup.fApplyID = kDefaultApplyID;
    setup.fMinimum = 1.0;
    setup.fMaximum = 50.0;
    setup.fScale = 2.5;
    setup.fForceShow = kTrue16;
    setup.fReserved = 0x1234;
    // ExpectRecord does not compare these three flags. They are on so that the read-only and
    // ignore mode test notices if one of them leaks into those states.
    setup.fFlag1 = kTrue16;
    setup.fFlag2 = kTrue16;
    setup.fFlag3 = kTrue16;
    return setup;
}

// The numbers are compared exactly, which works because they are stored and read back, not
// calculated, and values such as 2.5 and 99.5 have an exact binary form. Read-only and ignore mode
// are not part of the record and have tests of their own.
void ExpectRecord(IAttributeObserverData& data, const AttributeObserverSetup& setup) {
    EXPECT_EQ(data.GetControlIID(), setup.fControlIID);
    EXPECT_EQ(data.GetAttributeClass(), setup.fAttributeClass);
    EXPECT_EQ(data.GetValueIID(), setup.fValueIID);
    EXPECT_EQ(data.GetApplyID(), setup.fApplyID);
    EXPECT_EQ(data.GetMinimum().Value(), setup.fMinimum);
    EXPECT_EQ(data.GetMaximum().Value(), setup.fMaximum);
    EXPECT_EQ(data.GetScale().Value(), setup.fScale);
    EXPECT_EQ(data.GetForceShow(), setup.fForceShow);
    EXPECT_EQ(data.GetReserved(), setup.fReserved);
}

class ObserverDataTest : public scriveltest::ScrivelTest {
protected:
    // NewData creates its objects from this description, so the class has to be described before a
    // test body runs.
    void SetUp() override {
        ScrivelTest::SetUp();
        DescribeClass(kTestObserverBoss, kInvalidClass, {{kAttributeObserverDataIID, kAttributeObserverDataImpl}});
    }
    InterfacePtr<IAttributeObserverData> NewData() {
        return app->Objects().Create<IAttributeObserverData>(kTestObserverBoss);
    }
};

TEST_F(ObserverDataTest, SetUpTakesEveryFieldOfTheRecordAtOnce) {
    InterfacePtr<IAttributeObserverData> data = NewData();
    ASSERT_TRUE(data);
    const AttributeObserverSetup setup = DistinctRecord();
    data->SetUp(&setup);
    ExpectRecord(*data, setup);
}

// The observers enable their controls before any target was shown, so a record, whatever
// its flags, must not make the target read-only or turn on ignore mode.
TEST_F(ObserverDataTest, ReadOnlyAndIgnoreModeStayOffUntilSet) {
    InterfacePtr<IAttributeObserverData> data = NewData();
    ASSERT_TRUE(data);
    // Checked before SetUp as well, to pin down the state of a new object apart from the effect of
    // a record.
    EXPECT_EQ(data->GetTargetReadOnly(), kFalse16);
    EXPECT_EQ(data->GetIgnoreAllowed(), kFalse16);
    const AttributeObserverSetup setup = DistinctRecord();
    data->SetUp(&setup);
    EXPECT_EQ(data->GetTargetReadOnly(), kFalse16);
    EXPECT_EQ(data->GetIgnoreAllowed(), kFalse16);

    data->SetTargetReadOnly(kTrue16);
    data->SetIgnoreAllowed(kTrue16);
    // Setting up again must not reset the two states either: they change through their own
    // setters, not through a record.
    data->SetUp(&setup);
    EXPECT_EQ(data->GetTargetReadOnly(), kTrue16);
    EXPECT_EQ(data->GetIgnoreAllowed(), kTrue16);
    // Turning off one of the two shows that they are stored separately, as ignore mode has to stay
    // on.
    data->SetTargetReadOnly(kFalse16);
    EXPECT_EQ(data->GetTargetReadOnly(), kFalse16);
    EXPECT_EQ(data->GetIgnoreAllowed(), kTrue16);
}

// `set` changes the object and `expect` makes the same change to the record, so a case can be
// checked against a whole record and not just against one value.
struct SetterCase {
    const char* name;
    std::function<void(IAttributeObserverData&)> set;
    std::function<void(AttributeObserverSetup&)> expect;
    // Makes a failure message show the case by name, as the functions have no readable form.
    friend void PrintTo(const SetterCase& value, std::ostream* out) { *out << value.name; }
};

class ObserverDataSetterTest : public ObserverDataTest, public testing::WithParamInterface<SetterCase> {};

// Each setter changes its own value and leaves every other value of the record alone.
TEST_P(ObserverDataSetterTest, ChangesOnlyItsOwnValue) {
    InterfacePtr<IAttributeObserverData> data = NewData();
    ASSERT_TRUE(data);
    AttributeObserverSetup expected = DistinctRecord();
    data->SetUp(&expected);
    // The object holds the full record at this point. In the Minimum case the setter takes 1.0 to
    // -3.0, `expect` does the same to the record, and ExpectRecord then finds the other eight
    // values unchanged.
    GetParam().set(*data);
    GetParam().expect(expected);
    ExpectRecord(*data, expected);
}

// The new values differ from those in DistinctRecord, so a setter that does nothing fails:
// ForceShow goes from kTrue16 to kFalse16 and Maximum from 50.0 to 99.5. Read-only and ignore mode
// have no row because ExpectRecord would not see them.
INSTANTIATE_TEST_SUITE_P(
    Setters, ObserverDataSetterTest,
    testing::Values(
        SetterCase{"ControlIID", [](auto& d) { d.SetControlIID(kTriStateIID); },
                   [](auto& s) { s.fControlIID = kTriStateIID; }},
        SetterCase{"AttributeClass", [](auto& d) { d.SetAttributeClass(kKeepLastNLinesAttributeBoss); },
                   [](auto& s) { s.fAttributeClass = kKeepLastNLinesAttributeBoss; }},
        SetterCase{"ValueIID", [](auto& d) { d.SetValueIID(kBoolAttrValueIID); },
                   [](auto& s) { s.fValueIID = kBoolAttrValueIID; }},
        SetterCase{"ApplyID", [](auto& d) { d.SetApplyID(kKeepApplyID); }, [](auto& s) { s.fApplyID = kKeepApplyID; }},
        SetterCase{"Minimum", [](auto& d) { d.SetMinimum(-3.0); }, [](auto& s) { s.fMinimum = -3.0; }},
        SetterCase{"Maximum", [](auto& d) { d.SetMaximum(99.5); }, [](auto& s) { s.fMaximum = 99.5; }},
        SetterCase{"Scale", [](auto& d) { d.SetScale(0.25); }, [](auto& s) { s.fScale = 0.25; }},
        SetterCase{"ForceShow", [](auto& d) { d.SetForceShow(kFalse16); }, [](auto& s) { s.fForceShow = kFalse16; }},
        SetterCase{"Reserved", [](auto& d) { d.SetReserved(77); }, [](auto& s) { s.fReserved = 77; }}),
    [](const testing::TestParamInfo<SetterCase>& setter) { return setter.param.name; });

// If the values were shared between objects, the second would report what the first was given.
// Instead it must still have the zeros of an object that was never set up.
TEST_F(ObserverDataTest, EveryObjectHasItsOwnData) {
    InterfacePtr<IAttributeObserverData> first = NewData();
    InterfacePtr<IAttributeObserverData> second = NewData();
    ASSERT_TRUE(first && second);
    const AttributeObserverSetup setup = DistinctRecord();
    first->SetUp(&setup);
    // Set separately, because SetUp leaves ignore mode alone and so could not reveal that this
    // state is shared.
    first->SetIgnoreAllowed(kTrue16);
    EXPECT_EQ(second->GetControlIID(), 0u);
    EXPECT_EQ(second->GetAttributeClass(), 0u);
    EXPECT_EQ(second->GetIgnoreAllowed(), kFalse16);
}

}  // namespace
