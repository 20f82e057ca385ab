/*
 * Exercises the paragraph keep attributes as small value objects: what a new one holds, which
 * numbers it takes and when two count as equal. Objects come from the application's implementation
 * registry and are then driven through vx::WriteAttributeValue and vx::ReadAttributeValue, which
 * serve enum, bool and 16-bit values alike. A refused write shows as false and a missing value as
 * std::nullopt, so the tests check both the result and what the object still holds afterwards. The
 * tables of cases use SCOPED_TRACE to name the row that failed.
 */
#include <gtest/gtest.h>

#include <string>

#include "HostTest.h"
#include "vx/IImplementationRegistry.h"
#include "vx/IObjectInfo.h"
#include "vx/ids/VellixIDs.h"
#include "vx/text/AttributeBossUtilities.h"
#include "vx/text/AttributeValues.h"
#include "vx/text/IAttrValues.h"

namespace vellix::test {
namespace {

class TextAttributesTest : public HostTest {
protected:
    // A new attribute object through the registry, as plug-ins make them.
    InterfacePtr<IDtUnknown> Attribute(ClassID attributeClass, InterfaceID iid = kRootIID) {
        InterfacePtr<IImplementationRegistry> registry = Query<IImplementationRegistry>(App().ApplicationObject());
        // Adopt takes over the reference CreateObject returns. Passing the raw pointer to the
        // constructor would query for an interface and add a reference of its own, leaving the
        // first one unreleased.
        return InterfacePtr<IDtUnknown>::Adopt(registry->CreateObject(attributeClass, iid));
    }
    // The value must be one the class accepts. A refused write fails the test through EXPECT_TRUE,
    // yet the object is still returned and the test runs on.
    InterfacePtr<IDtUnknown> AttributeWith(ClassID attributeClass, std::int32_t value) {
        InterfacePtr<IDtUnknown> attribute = Attribute(attributeClass);
        EXPECT_TRUE(vx::WriteAttributeValue(attribute.get(), value));
        return attribute;
    }
};

TEST_F(TextAttributesTest, EachAttributeClassIsCreatedWithItsDefaultUnderEitherInterface) {
    // Three defaults are not zero (1, 2 and 2), so an object whose value was merely zeroed would
    // fail those rows.
    const struct {
        ClassID attributeClass;
        InterfaceID valueIID;
        std::int32_t defaultValue;
    } cases[] = {
        {kBreakBeforeAttributeBoss, kEnumAttrValueIID, 0},
        {kKeepAllLinesAttributeBoss, kBoolAttrValueIID, 1},
        {kKeepWithNextNLinesAttributeBoss, kInt16AttrValueIID, 0},
        {kKeepFirstNLinesAttributeBoss, kInt16AttrValueIID, 2},
        {kKeepLastNLinesAttributeBoss, kInt16AttrValueIID, 2},
        {kKeepTogetherAttributeBoss, kBoolAttrValueIID, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.attributeClass);
        // The requested interface decides which pointer comes back, not what is built: the first
        // row makes one object through kRootIID and one through kEnumAttrValueIID, and both must
        // read 0.
        for (InterfaceID iid : {kRootIID, test.valueIID}) {
            InterfacePtr<IDtUnknown> attribute = Attribute(test.attributeClass, iid);
            // The lines below dereference the object, so a failed creation has to end the test
            // here.
            ASSERT_TRUE(attribute);
            EXPECT_EQ(Query<IObjectInfo>(attribute)->GetClassID(), test.attributeClass);
            EXPECT_EQ(vx::ReadAttributeValue(attribute.get()), test.defaultValue);
        }
    }
}

TEST_F(TextAttributesTest, ValuesOutsideAnAttributesTypeOrRangeAreRefused) {
    // Rows sit on the edges: the enum takes 0 to 5, a bool 0 or 1, the others a signed 16-bit
    // number. Cut to 16 bits, 40000 would turn into -25536, and -32769 into 32767, the very value
    // already held, so in that last row only the false result reveals a narrowing write.
    const struct {
        ClassID attributeClass;
        std::int32_t accepted;
        std::int32_t refused;
    } cases[] = {
        {kBreakBeforeAttributeBoss, 5, 6},
        {kBreakBeforeAttributeBoss, 0, -1},
        {kKeepTogetherAttributeBoss, 1, 2},
        {kKeepFirstNLinesAttributeBoss, -32768, 40000},
        {kKeepWithNextNLinesAttributeBoss, 32767, -32769},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.attributeClass) + " refuses " + std::to_string(test.refused));
        InterfacePtr<IDtUnknown> attribute = AttributeWith(test.attributeClass, test.accepted);

        EXPECT_FALSE(vx::WriteAttributeValue(attribute.get(), test.refused));

        EXPECT_EQ(vx::ReadAttributeValue(attribute.get()), test.accepted);
    }
    InterfacePtr<IDtUnknown> attribute = Attribute(kBreakBeforeAttributeBoss);
    InterfacePtr<IEnumAttrValue> breakBefore = Query<IEnumAttrValue>(attribute);
    // Set is called directly here, past WriteAttributeValue, and no result is looked at: the
    // refusal of 9 shows only in the 3 that stays.
    breakBefore->Set(3);
    breakBefore->Set(9);
    EXPECT_EQ(breakBefore->Get(), 3) << "the value interface itself refuses it too";
}

TEST_F(TextAttributesTest, AttributesAreCompletelyEqualWithTheSameClassAndValue) {
    // The third and fourth rows pair equal numbers from different classes, which a comparison of
    // values alone would call equal.
    const struct {
        ClassID firstClass;
        std::int32_t firstValue;
        ClassID secondClass;
        std::int32_t secondValue;
        bool equal;
    } cases[] = {
        {kKeepFirstNLinesAttributeBoss, 3, kKeepFirstNLinesAttributeBoss, 3, true},
        {kKeepFirstNLinesAttributeBoss, 3, kKeepFirstNLinesAttributeBoss, 4, false},
        {kKeepFirstNLinesAttributeBoss, 2, kKeepLastNLinesAttributeBoss, 2, false},
        {kKeepTogetherAttributeBoss, 1, kKeepAllLinesAttributeBoss, 1, false},
        {kKeepAllLinesAttributeBoss, 0, kKeepAllLinesAttributeBoss, 0, true},
        {kBreakBeforeAttributeBoss, 2, kBreakBeforeAttributeBoss, 3, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.firstClass) + "=" + std::to_string(test.firstValue) + " vs " +
                     std::to_string(test.secondClass) + "=" + std::to_string(test.secondValue));
        InterfacePtr<IDtUnknown> first = AttributeWith(test.firstClass, test.firstValue);
        InterfacePtr<IDtUnknown> second = AttributeWith(test.secondClass, test.secondValue);

        EXPECT_EQ(AttributeBossUtilities::AttrCompletelyEqual(first.get(), second.get()), test.equal);
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(AttributeBossUtilities::AttrCompletelyEqual(second.get(), first.get()), test.equal);
    }
}

TEST_F(TextAttributesTest, ObjectsWithoutAValueAreNeverEqual) {
    InterfacePtr<IDtUnknown> attribute = Attribute(kKeepTogetherAttributeBoss);
    InterfacePtr<IDtUnknown> widget = Make(kCheckBoxWidgetBoss);
    InterfacePtr<IDtUnknown> otherWidget = Make(kCheckBoxWidgetBoss);

    EXPECT_FALSE(AttributeBossUtilities::AttrCompletelyEqual(attribute.get(), nullptr));
    EXPECT_FALSE(AttributeBossUtilities::AttrCompletelyEqual(nullptr, nullptr));
    // These two share a class, so a comparison that stopped at the class would wrongly match them.
    EXPECT_FALSE(AttributeBossUtilities::AttrCompletelyEqual(widget.get(), otherWidget.get()));
    // An absent value has to differ from 0, which is a valid value for several attributes.
    EXPECT_EQ(vx::ReadAttributeValue(widget.get()), std::nullopt);
    EXPECT_FALSE(vx::WriteAttributeValue(widget.get(), 1));
    EXPECT_EQ(vx::ReadAttributeValue(nullptr), std::nullopt);
}

}  // namespace
}  // namespace vellix::test
