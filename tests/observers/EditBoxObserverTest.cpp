// The edit box observer: when it writes the box, how it reads a typed number, and the
// range a number must lie in to be applied.
#include <gtest/gtest.h>

#include <limits>

#include "ObserverFixture.h"
#include "TestClasses.h"
#include "plugin/CorvalleID.h"
#include "support/CaseName.h"
#include "vx/text/AttributeValues.h"

namespace observertest {
namespace {

// Tests the edit box observer in both directions. Showing runs a sequence of values on a recording
// widget and compares the exact calls made; writing puts text in a box and looks at whether an
// attribute receives the number. Most tests use a lone widget with no panel, and the last one
// sends an oversized number through the open panel to the paragraph. ShowStep and ShowCase share
// their names with different types in the check box tests, so they have to stay in the unnamed
// namespace.
struct ShowStep {
    std::optional<std::int16_t> value;  // none: the mixed state
    std::vector<std::string> calls;
    std::string typedFirst = "";  // text put in the box, unnoticed, before the step
};

struct ShowCase {
    const char* name;
    ClassID widgetClass;
    std::vector<ShowStep> steps;
};

class ShowingNumbers : public ObserverTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(ShowingNumbers, WritesTheBoxWhenItDiffersIsForcedOrWasMixed) {
    const ShowCase& c = GetParam();
    InterfacePtr<IDtUnknown> widget = NewWidget(c.widgetClass);
    auto& observer = ObserverOf<AttributeObserver>(widget.get());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const ShowStep& step = c.steps[i];
        // An empty string means "leave the box as it is", so a step cannot ask for an emptied box
        // this way.
        if (!step.typedFirst.empty()) {
            InterfacePtr<ITextValue> text(widget.get());
            text->SetText(Text(step.typedFirst), kFalse16, kFalse16);
        }
        // Cleared after the typed text is placed, so that the log holds just what ShowValue does.
        CallLog().clear();
        // A mixed step passes 1 as a carrier. No expected call contains it, so a 1 in the box
        // would mean the mixed argument was ignored.
        InterfacePtr<IDtUnknown> value =
            NewAttribute(kKeepWithNextNLinesAttributeBoss, kInt16AttrValueIID, step.value.value_or(1));
        observer.ShowValue(value.get(), ToBool16(!step.value));
        EXPECT_EQ(CallLog(), step.calls) << "step " << i;
        EXPECT_EQ(observer.BusyCount(), 0u);
    }
    EXPECT_FALSE(SetupOf(widget.get())->GetForceShow());
}

// A repeated 2 is not written, while a repeated mixed show clears the box each time; text reading
// -32767 is left alone by a mixed show. The two 70000 steps check how the box is compared with the
// value: 70000 - 65536 = 4464, so a comparison of the low 16 bits would take the box for 4464 and
// skip the write. The numeric box follows the same pattern with SetNumber and ClearNumber.
INSTANTIATE_TEST_SUITE_P(Table, ShowingNumbers,
                         testing::Values(ShowCase{"TextBox",
                                                  kRecordingTextBoxBoss,
                                                  {{2, {"SetText(\"2\",1,1)"}},
                                                   {2, {}},
                                                   {std::nullopt, {"SetText(\"\",1,1)"}},
                                                   {std::nullopt, {"SetText(\"\",1,1)"}},
                                                   {std::nullopt, {}, "-32767"},
                                                   {3, {"SetText(\"3\",1,1)"}},
                                                   {3, {"SetText(\"3\",1,1)"}, "70000"},
                                                   {4464, {"SetText(\"4464\",1,1)"}, "70000"}}},
                                         ShowCase{"NumericBox",
                                                  kRecordingKeepWithNextBoss,
                                                  {{2, {"SetNumber(2,1,1)"}},
                                                   {2, {}},
                                                   {std::nullopt, {"ClearNumber(1,1,1)"}},
                                                   {std::nullopt, {"ClearNumber(1,1,1)"}},
                                                   {5, {"SetNumber(5,1,1)"}},
                                                   {5, {"SetNumber(5,1,1)"}, "2"}}}),
                         vxtest::CaseName());

// Zero is a real bound in the table, so NaN marks a bound that was not given.
constexpr double kNoBound = std::numeric_limits<double>::quiet_NaN();

struct WriteCase {
    const char* name;
    std::string typed;
    std::optional<std::int16_t> written;  // none: nothing to apply
    double minimum = kNoBound;            // NaN: the setup's default
    double maximum = kNoBound;
};

class WritingANumber : public ObserverTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(WritingANumber, AppliesTheTruncatedNumberWithinTheRange) {
    const WriteCase& c = GetParam();
    InterfacePtr<IDtUnknown> widget = NewWidget(kEditBoxOnTextBoss);
    auto setup = SetupOf(widget.get());
    // NaN is the one value that differs from itself, so this is false exactly when no bound was
    // given. Compiler options that assume there are no NaNs would break the test.
    if (c.minimum == c.minimum) setup->SetMinimum(c.minimum);
    if (c.maximum == c.maximum) setup->SetMaximum(c.maximum);
    InterfacePtr<ITextValue> text(widget.get());
    text->SetText(Text(c.typed), kFalse16, kFalse16);
    // No row expects 99, so finding it afterwards proves that the attribute was not touched.
    InterfacePtr<IDtUnknown> value = NewAttribute(kKeepWithNextNLinesAttributeBoss, kInt16AttrValueIID, 99);

    const bool16 written = ObserverOf<AttributeObserver>(widget.get()).WriteControlValue(value.get());

    EXPECT_EQ(written, ToBool16(c.written.has_value()));
    EXPECT_EQ(vx::ReadAttributeValue(value.get()), c.written.value_or(99));
}

// The fraction is cut off before the range is checked: 5.5 becomes 5 and passes a maximum of 5.
// The bound has a small tolerance: 5 passes 4.99999999995, an excess of 5e-11, but not 4.9999999,
// an excess of 1e-7. A wide range does not lift the 16-bit limit, so 65537 is refused even with a
// maximum of 1e6. Without bounds, both ends of the 16-bit range are accepted. In this text box,
// "abc" and empty text count as 0 and are applied.
INSTANTIATE_TEST_SUITE_P(
    Table, WritingANumber,
    testing::Values(WriteCase{"InRange", "5", 5, 0, 5}, WriteCase{"AboveTheMaximum", "6", std::nullopt, 0, 5},
                    WriteCase{"BelowTheMinimum", "-1", std::nullopt, 0, 5},
                    WriteCase{"WithinTheTolerance", "5", 5, 0, 4.99999999995},
                    WriteCase{"BeyondTheTolerance", "5", std::nullopt, 0, 4.9999999},
                    WriteCase{"FractionTruncated", "2.9", 2}, WriteCase{"NegativeFractionTruncated", "-2.9", -2},
                    WriteCase{"FractionWithinTheMaximum", "5.5", 5, 0, 5}, WriteCase{"Largest", "32767", 32767},
                    WriteCase{"Smallest", "-32768", -32768}, WriteCase{"BeyondSixteenBits", "65537", std::nullopt},
                    WriteCase{"BeyondSixteenBitsInAWideRange", "65537", std::nullopt, 0, 1e6},
                    WriteCase{"BeyondThirtyTwoBits", "1e12", std::nullopt, -1e13, 1e13},
                    WriteCase{"NotANumber", "abc", 0}, WriteCase{"Empty", "", 0}),
    vxtest::CaseName());

// Unlike the text box above, which takes such input as 0, the numeric box refuses it and the
// attribute keeps its 1.
TEST_F(ObserverTest, ANumericBoxWithoutAValidNumberAppliesNothing) {
    InterfacePtr<IDtUnknown> widget = NewWidget(kKeepWithNextNLinesObserverBoss);
    InterfacePtr<ITextValue> text(widget.get());
    for (const char* typed : {"", "abc"}) {
        text->SetText(Text(typed), kFalse16, kFalse16);
        InterfacePtr<IDtUnknown> value = NewAttribute(kKeepWithNextNLinesAttributeBoss, kInt16AttrValueIID, 1);
        EXPECT_FALSE(ObserverOf<AttributeObserver>(widget.get()).WriteControlValue(value.get())) << typed;
        EXPECT_EQ(vx::ReadAttributeValue(value.get()), 1);
    }
}

// A number beyond 16 bits in the keep-with-next box is refused, not applied as its low
// bits (65537 would be 1, which the box's range takes), and the box shows the selection again.
TEST_F(ObserverTest, ANumberBeyondSixteenBitsIsNeverApplied) {
    BuildKeepPanel();
    OpenPanel();
    SelectParagraphs({{{kKeepWithNextNLinesAttributeBoss, 2}}});
    InterfacePtr<INumericValue> number(keepWithNext);
    // Both flags are on, so the number is handled as an edit and not just placed in the box.
    number->SetNumber(65537.0, kTrue16, kTrue16);

    EXPECT_EQ(ParagraphValue(0, kKeepWithNextNLinesAttributeBoss), 2);
    // The refused number must not stay visible: the box goes back to the paragraph's 2.
    EXPECT_EQ(TextOf(keepWithNext), "2");
}

}  // namespace
}  // namespace observertest
