// A numeric edit box: its text (kTextValueIID) and its number (kNumericValueIID) are one
// state, owned by the text implementation; the validation (kNumericValidationIID) decides
// which typed entries the box takes. Every change of text or number is broadcast as
// kControlValueChangedMsg under kTextValueIID and then kNumericValueIID; setting what the
// box already holds broadcasts nothing.
#pragma once

#include "vx/IDtStream.h"
#include "vx/ImplementationOf.h"
#include "vx/widgets/IControlStates.h"
#include "widgets/NumberText.h"

namespace vellix {

class NumericText final : public ImplementationOf<ITextValue> {
public:
    explicit NumericText(IDtUnknown* owner);

    // The number follows from the text: none when blank, invalid when not a number.
    void SetText(const DtString& text, bool16 invalidate, bool16 notify) override;
    const DtString& GetText() override { return fText; }
    // The stored form: one stored string, the initial text.
    void ReadWrite(IDtStream* stream, std::uint32_t implementation);

    const ParsedNumber& GetNumber() const { return fNumber; }
    // Shows the number as text; a number that is not finite leaves the box empty.
    void SetNumber(double number, bool16 invalidate, bool16 notify);
    // Without `clearText` the text stays on show, but the box holds no number.
    void ClearNumber(bool16 invalidate, bool16 notify, bool16 clearText);

private:
    void Change(const DtString& text, ParsedNumber number, bool16 invalidate, bool16 notify);

    DtString fText;
    ParsedNumber fNumber;
};

// Without a NumericText on its widget it holds no number and ignores changes.
class NumericValue final : public ImplementationOf<INumericValue> {
public:
    explicit NumericValue(IDtUnknown* owner);

    double GetNumber(bool16* error, std::int32_t reserved) override;
    void SetNumber(const double& number, bool16 invalidate, bool16 notify) override;
    bool16 HasNumber() override { return ToBool16(GetNumberState() == kValidNumber); }
    void ClearNumber(bool16 invalidate, bool16 notify, bool16 clearText) override;
    std::int32_t GetNumberState() override;

private:
    NumericText* Holder();
};

// Accepts a blank entry in every mode: it leaves the box without a number, which in
// ignore mode stands for an unset value, and otherwise is simply nothing to apply. A
// number outside the range is refused while the range is checked: after SetRange, or
// when the stored form says so.
class NumericValidation final : public ImplementationOf<INumericValidation> {
public:
    explicit NumericValidation(IDtUnknown* owner);

    void SetRange(double minimum, double maximum) override;
    double GetMinimum() override { return fMinimum; }
    double GetMaximum() override { return fMaximum; }
    void SetIgnoreMode(const bool16& ignore) override { fIgnoreMode = ToBool16(ignore != 0); }
    bool16 GetIgnoreMode() override { return fIgnoreMode; }
    // "Enter a number." or "Enter a value between 0 and 5." for a refused entry.
    DtString Validate(const DtString& text) override;
    // The stored form: range checked (4, nonzero for yes), then maximum and minimum.
    void ReadWrite(IDtStream* stream, std::uint32_t implementation);

private:
    std::uint32_t fRangeChecked = 0;
    double fMinimum = 0;
    double fMaximum = 0;
    bool16 fIgnoreMode = kFalse16;
};

}  // namespace vellix
