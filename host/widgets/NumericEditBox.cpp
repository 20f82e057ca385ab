/*
 * Keeps the text and the number of an edit box in step. NumericText owns both, and its setters all
 * go through Change, which compares, stores and reports; reading from a stream bypasses it and
 * broadcasts nothing. NumericValue has no state of its own and looks up the NumericText through
 * its owner at each call. NumericValidation judges a text separately: SetText does not consult it,
 * so a refused entry is kept out only by a caller that asks first.
 */
#include "widgets/NumericEditBox.h"

#include <cmath>

#include "vx/FaultInjection.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "widgets/ControlNotification.h"

namespace vellix {

NumericText::NumericText(IDtUnknown* owner) : ImplementationOf(owner) {}

void NumericText::SetText(const DtString& text, bool16 invalidate, bool16 notify) {
    vx::FaultPoint("SetText");
    Change(text, ParseNumber(text), invalidate, notify);
}

void NumericText::ReadWrite(IDtStream* stream, std::uint32_t) {
    // The transfer works on a copy, so writing leaves the state alone. Only the text is stored;
    // after reading, the number is parsed from it again.
    DtString text = fText;
    stream->XferStoredString(text);
    if (!stream->IsReading()) return;
    fText = text;
    fNumber = ParseNumber(text);
}

void NumericText::SetNumber(double number, bool16 invalidate, bool16 notify) {
    if (!std::isfinite(number)) {
        ClearNumber(invalidate, notify, kTrue16);
        return;
    }
    // The number is kept as given, not parsed back from its text.
    Change(FormatNumber(number), {INumericValue::kValidNumber, number}, invalidate, notify);
}

void NumericText::ClearNumber(bool16 invalidate, bool16 notify, bool16 clearText) {
    // With the text kept, the box can show "12" while its state is kNoNumber. Setting "12" again
    // then counts as a change, because Change compares the state too.
    Change(clearText ? DtString() : fText, {INumericValue::kNoNumber, 0}, invalidate, notify);
}

void NumericText::Change(const DtString& text, ParsedNumber number, bool16 invalidate, bool16 notify) {
    // Text and number both count: going from "5" to "5.0" leaves the number at 5 but is still a
    // change.
    if (text == fText && number.state == fNumber.state && number.value == fNumber.value) return;
    fText = text;
    fNumber = number;
    ReportControlChange(GetOwner(), invalidate, notify, kControlValueChangedMsg, {kTextValueIID, kNumericValueIID});
}

NumericValue::NumericValue(IDtUnknown* owner) : ImplementationOf(owner) {}

NumericText* NumericValue::Holder() {
    // The text implementation is part of the same object and outlives this call.
    InterfacePtr<ITextValue> text(GetOwner());
    // The cast gives null when the owner has no text value or one of another type, such as
    // TextValue; the callers test for that.
    return dynamic_cast<NumericText*>(text.get());
}

double NumericValue::GetNumber(bool16* error, std::int32_t) {
    NumericText* holder = Holder();
    const bool valid = holder && holder->GetNumber().state == kValidNumber;
    // Without a valid number the result is 0, so only the error flag tells it from a real 0. The
    // flag pointer may be null.
    if (error) *error = ToBool16(!valid);
    return valid ? holder->GetNumber().value : 0;
}

void NumericValue::SetNumber(const double& number, bool16 invalidate, bool16 notify) {
    vx::FaultPoint("SetNumber");
    if (NumericText* holder = Holder()) holder->SetNumber(number, invalidate, notify);
}

void NumericValue::ClearNumber(bool16 invalidate, bool16 notify, bool16 clearText) {
    if (NumericText* holder = Holder()) holder->ClearNumber(invalidate, notify, clearText);
}

std::int32_t NumericValue::GetNumberState() {
    NumericText* holder = Holder();
    return holder ? holder->GetNumber().state : kNoNumber;
}

NumericValidation::NumericValidation(IDtUnknown* owner) : ImplementationOf(owner) {}

void NumericValidation::SetRange(double minimum, double maximum) {
    fMinimum = minimum;
    fMaximum = maximum;
    fRangeChecked = 1;
}

DtString NumericValidation::Validate(const DtString& text) {
    const ParsedNumber number = ParseNumber(text);
    if (number.state == INumericValue::kNoNumber) return {};
    if (number.state == INumericValue::kInvalidNumber) return DtString::FromCString("Enter a number.");
    // Both limits belong to the range: with 0 to 5, "5" is accepted and "5.1" refused. An empty
    // result means accepted.
    if (fRangeChecked != 0 && (number.value < fMinimum || number.value > fMaximum)) {
        return DtString::FromUTF8("Enter a value between " + FormatNumber(fMinimum).ToUTF8() + " and " +
                                  FormatNumber(fMaximum).ToUTF8() + ".");
    }
    return {};
}

void NumericValidation::ReadWrite(IDtStream* stream, std::uint32_t) {
    std::uint32_t rangeChecked = fRangeChecked;
    double maximum = fMaximum;
    double minimum = fMinimum;
    stream->XferUInt32(rangeChecked);
    // The maximum comes before the minimum in the stored form; swapping these two lines would
    // exchange the limits of existing data.
    stream->XferDouble(maximum);
    stream->XferDouble(minimum);
    fRangeChecked = rangeChecked;
    fMaximum = maximum;
    fMinimum = minimum;
}

}  // namespace vellix
