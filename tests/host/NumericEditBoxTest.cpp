/*
 * Drives a numeric edit box through its text, number and validation interfaces and checks that the
 * three stay in step. A value goes in as a number, as text, as a typed entry or as an arrow key
 * press, and is read back as shown text, number state and recorded notifications. Values set
 * directly are checked for what they store, while typed and stepped ones must also pass the range
 * and length rules and come back with a refusal message when they fail. One observer listens under
 * both value protocols and keeps its record until it is taken, so the setup steps in these tests
 * change values silently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HostTest.h"
#include "RecordingObserver.h"
#include "vx/FaultInjection.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IWidgetData.h"
#include "widgets/UserActions.h"

namespace vellix::test {
namespace {

// One change of value sends this pair, text before number. Vectors compare element by element, so
// a swapped order or a repeated pair fails the test as well.
const std::vector<Notification> kValueChanged = {{kControlValueChangedMsg, kTextValueIID},
                                                 {kControlValueChangedMsg, kNumericValueIID}};

DtString Text(const char* text) { return DtString::FromCString(text); }

class NumericEditBoxTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        fBox = Make(kNumericEditBoxWidgetBoss);
        fText = Query<ITextValue>(fBox);
        fNumber = Query<INumericValue>(fBox);
        fValidation = Query<INumericValidation>(fBox);
        Listen(fBox.get(), fObserver, {kTextValueIID, kNumericValueIID});
    }
    // The interfaces and the box are let go before the base class tears down the host they came
    // from.
    void TearDown() override {
        fValidation.reset();
        fNumber.reset();
        fText.reset();
        fBox.reset();
        HostTest::TearDown();
    }
    std::string Shown() { return fText->GetText().ToUTF8(); }

    InterfacePtr<IDtUnknown> fBox;
    InterfacePtr<ITextValue> fText;
    InterfacePtr<INumericValue> fNumber;
    InterfacePtr<INumericValidation> fValidation;
    RecordingObserver fObserver;
};

TEST_F(NumericEditBoxTest, ANumberIsShownAsText) {
    const struct {
        double number;
        const char* text;
    } cases[] = {{3, "3"}, {0, "0"}, {-0.0, "0"}, {-12, "-12"}, {2.5, "2.5"}, {0.1, "0.1"}, {1e20, "1e+20"}};
    // The -0.0 case rests on the text alone: -0.0 equals 0 in a floating point comparison, so only
    // the shown "0" proves that no minus sign gets through.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        fNumber->SetNumber(test.number, kTrue16, kFalse16);

        EXPECT_EQ(Shown(), test.text);
        // Starts as true, so the check below passes only if the call itself clears it.
        bool16 error = kTrue16;
        EXPECT_EQ(fNumber->GetNumber(&error, 0), test.number);
        EXPECT_FALSE(error);
        EXPECT_EQ(fNumber->GetNumberState(), INumericValue::kValidNumber);
    }
}

// The text stays exactly as it was set, blanks included: " 4 " is still shown with its blanks
// while the number reads 4. Blank text means no number rather than a wrong one, and 1e999 is
// invalid because it exceeds what a double can hold. In both failing states the number reads 0, so
// callers need the state or the error flag to tell this from a real 0.
TEST_F(NumericEditBoxTest, TheNumberFollowsTheText) {
    const struct {
        const char* text;
        INumericValue::NumberState state;
        double number;
    } cases[] = {
        {"", INumericValue::kNoNumber, 0},           {"   ", INumericValue::kNoNumber, 0},
        {"7", INumericValue::kValidNumber, 7},       {" 4 ", INumericValue::kValidNumber, 4},
        {"+3", INumericValue::kValidNumber, 3},      {"-2.9", INumericValue::kValidNumber, -2.9},
        {"abc", INumericValue::kInvalidNumber, 0},   {"3x", INumericValue::kInvalidNumber, 0},
        {"+-3", INumericValue::kInvalidNumber, 0},   {"inf", INumericValue::kInvalidNumber, 0},
        {"1e999", INumericValue::kInvalidNumber, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        fText->SetText(Text(test.text), kTrue16, kFalse16);

        EXPECT_EQ(Shown(), test.text);
        EXPECT_EQ(fNumber->GetNumberState(), test.state);
        EXPECT_EQ(fNumber->HasNumber(), test.state == INumericValue::kValidNumber);
        // Starts as false, the opposite of what the failing cases expect, so the call has to set
        // it.
        bool16 error = kFalse16;
        EXPECT_EQ(fNumber->GetNumber(&error, 0), test.number);
        EXPECT_EQ(error, test.state != INumericValue::kValidNumber);
    }
}

TEST_F(NumericEditBoxTest, ClearingTakesTheNumberAndOptionallyTheText) {
    fNumber->SetNumber(4, kTrue16, kFalse16);
    fNumber->ClearNumber(kTrue16, kFalse16, kFalse16);
    EXPECT_EQ(Shown(), "4");
    EXPECT_EQ(fNumber->GetNumberState(), INumericValue::kNoNumber);

    // The number is gone already, but the text "4" still goes, and that alone counts as a change
    // of value. The record read below covers both clearings and holds one pair, so the first one
    // was silent.
    fNumber->ClearNumber(kTrue16, kTrue16, kTrue16);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(fObserver.Take(), kValueChanged);
}

TEST_F(NumericEditBoxTest, OnlyChangesAreBroadcastUnderTextAndNumber) {
    fNumber->SetNumber(3, kTrue16, kTrue16);
    EXPECT_EQ(fObserver.Take(), kValueChanged);
    fNumber->SetNumber(3, kTrue16, kTrue16);
    // The same value arriving through the other interface is no change either: "3" matches the
    // text that the number 3 produced.
    fText->SetText(Text("3"), kTrue16, kTrue16);
    EXPECT_TRUE(fObserver.Take().empty()) << "the box held 3 already";
    fText->SetText(Text("5"), kTrue16, kTrue16);
    EXPECT_EQ(fObserver.Take(), kValueChanged);
    // NaN is taken as the absence of a number: it empties the text instead of showing "nan".
    fNumber->SetNumber(std::nan(""), kTrue16, kTrue16);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(fNumber->GetNumberState(), INumericValue::kNoNumber);
}

// Both ends belong to the range, so 0 and 5 pass while 5.01 does not. Text that is no number gets
// its own message, and an empty entry passes because it holds nothing to compare with the range.
TEST_F(NumericEditBoxTest, TypedEntriesOutsideTheRangeAreRefusedWithTheBoxsMessage) {
    fValidation->SetRange(0, 5);
    const struct {
        const char* typed;
        const char* refusal;  // null when accepted
    } cases[] = {
        {"3", nullptr},
        {"2.5", nullptr},
        {"0", nullptr},
        {"5", nullptr},
        {"6", "Enter a value between 0 and 5."},
        {"-1", "Enter a value between 0 and 5."},
        {"5.01", "Enter a value between 0 and 5."},
        {"two", "Enter a number."},
        {"", nullptr},
    };
    // The refusals and the accepted entries have to be the same in either mode.
    for (bool16 ignoreMode : {kFalse16, kTrue16}) {
        fValidation->SetIgnoreMode(ignoreMode);
        for (const auto& test : cases) {
            SCOPED_TRACE(std::string(test.typed) + (ignoreMode ? " in ignore mode" : ""));
            // Puts back a known value without a notification. None of the entries is "1", so each
            // accepted one is a real change and must send the pair, while a refused one must leave
            // "1" standing.
            fText->SetText(Text("1"), kTrue16, kFalse16);

            const EntryResult result = TypeText(fBox.get(), Text(test.typed));

            EXPECT_EQ(result.accepted, test.refusal == nullptr);
            EXPECT_EQ(result.refusal.ToUTF8(), test.refusal ? test.refusal : "");
            EXPECT_EQ(Shown(), test.refusal ? "1" : test.typed);
            EXPECT_EQ(fObserver.Take(), test.refusal ? std::vector<Notification>{} : kValueChanged);
        }
    }
}

TEST_F(NumericEditBoxTest, TheRefusalNamesTheBoxsOwnRange) {
    fValidation->SetRange(1, 50);
    EXPECT_EQ(TypeText(fBox.get(), Text("51")).refusal.ToUTF8(), "Enter a value between 1 and 50.");
    EXPECT_EQ(TypeText(fBox.get(), Text("0.5")).refusal.ToUTF8(), "Enter a value between 1 and 50.");
}

TEST_F(NumericEditBoxTest, EntriesLongerThanTheBoxAllowsAreRefused) {
    // The limit itself is allowed: with 2, "12" passes and "123" does not.
    Query<IEditBoxData>(fBox)->SetMaxLength(2);

    EXPECT_EQ(TypeText(fBox.get(), Text("123")).refusal.ToUTF8(), "Enter at most 2 characters.");
    EXPECT_TRUE(TypeText(fBox.get(), Text("12")).accepted);
}

TEST_F(NumericEditBoxTest, ArrowKeysStepTheNumberWithinTheRange) {
    fValidation->SetRange(0, 5);
    // The plain arrow moves by 1 and the one with the flag set by 2. From the empty box the
    // presses give 0 + 1 = 1, 1 + 2 = 3, 3 - 1 = 2 and 2 - 2 = 0. The last press would give -1,
    // which is refused rather than clamped, so the 0 stays.
    Query<IEditBoxData>(fBox)->SetSteps(1, 2);

    EXPECT_TRUE(PressArrowKey(fBox.get(), ArrowKey::kUp, false).accepted) << "an empty box steps from 0";
    EXPECT_EQ(Shown(), "1");
    EXPECT_TRUE(PressArrowKey(fBox.get(), ArrowKey::kUp, true).accepted);
    EXPECT_EQ(Shown(), "3");
    EXPECT_TRUE(PressArrowKey(fBox.get(), ArrowKey::kDown, false).accepted);
    EXPECT_EQ(Shown(), "2");
    EXPECT_TRUE(PressArrowKey(fBox.get(), ArrowKey::kDown, true).accepted);
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(PressArrowKey(fBox.get(), ArrowKey::kDown, false).refusal.ToUTF8(), "Enter a value between 0 and 5.");
    EXPECT_EQ(Shown(), "0");
}

TEST_F(NumericEditBoxTest, ADisabledBoxTakesNoTyping) {
    Query<IControlView>(fBox)->Disable(kTrue16);

    // Not accepted, yet without a message: an empty refusal sets a disabled box apart from a wrong
    // entry.
    const EntryResult result = TypeText(fBox.get(), Text("2"));

    EXPECT_FALSE(result.accepted);
    EXPECT_TRUE(result.refusal.IsEmpty());
    EXPECT_EQ(Shown(), "");
}

TEST_F(NumericEditBoxTest, FailedChangesLeaveTheBoxAsItWas) {
    fNumber->SetNumber(2, kTrue16, kFalse16);
    // A count of 1 makes the very next call fail. It is armed only after the 2 is in place, since
    // that call would otherwise use up the fault. Both failing calls ask for notifications, so the
    // empty record below shows that nothing was announced before the throw.
    vx::ArmFault("SetNumber", 1);
    EXPECT_THROW(fNumber->SetNumber(4, kTrue16, kTrue16), vx::InjectedFault);
    vx::ArmFault("SetText", 1);
    EXPECT_THROW(fText->SetText(Text("4"), kTrue16, kTrue16), vx::InjectedFault);

    EXPECT_EQ(Shown(), "2");
    EXPECT_TRUE(fObserver.Take().empty());
}

}  // namespace
}  // namespace vellix::test
