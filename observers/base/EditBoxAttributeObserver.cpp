/*
 * Moves a signed 16-bit attribute value to and from an edit box, preferring the box's numeric
 * interface and falling back to its text. ReadTypedNumber is the common way in: it yields the
 * scaled, truncated number or nothing, and both ReadControlValue and WriteControlValue build on
 * it. ShowValue first reads the box, then calls ShowEmpty for a mixed selection or ShowNumber for
 * a value that differs. Both of these mark the observer busy while they change the box.
 */
#include "observers/base/EditBoxAttributeObserver.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "vx/ValueGuard.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IAttributeObserverData.h"
#include "vx/text/IAttrValues.h"
#include "vx/widgets/IControlStates.h"

namespace {
// Tolerance of the range test on the typed number.
constexpr double kRangeTolerance = 1e-8;

// NaN fails both comparisons, so it counts as not fitting.
bool FitsInt16(double number) {
    return number >= std::numeric_limits<std::int16_t>::min() && number <= std::numeric_limits<std::int16_t>::max();
}

// The text a plain text box shows for the value: empty for the mixed state, else decimal.
DtString NumberText(std::int16_t value) {
    DtString text(GetSystemScript());
    if (value == EditBoxAttributeObserver::kMixedShown) return text;
    // The longest text is "-32768", seven bytes with its terminator.
    char digits[12];
    if (value >= 0) {
        std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(value));
    } else {
        // Read back as the same number, unlike its unsigned form.
        std::snprintf(digits, sizeof digits, "%d", value);
    }
    text.SetCString(digits);
    return text;
}
}  // namespace

AttributeObserverSetup EditBoxAttributeObserver::SetupRecord() {
    AttributeObserverSetup record{};
    record.fControlIID = kTextValueIID;
    record.fAttributeClass = kInvalidClass;
    record.fValueIID = kInt16AttrValueIID;
    record.fApplyID = kDefaultApplyID;
    record.fMinimum = -32768.0;
    record.fMaximum = 32767.0;
    record.fScale = 1.0;
    record.fForceShow = kTrue16;
    return record;
}

EditBoxAttributeObserver::EditBoxAttributeObserver(IDtUnknown* owner) : AttributeObserver(owner) {
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup) return;
    AttributeObserverSetup record = SetupRecord();
    setup->SetUp(&record);
}

EditBoxAttributeObserver::~EditBoxAttributeObserver() = default;

// Divides by the scale before truncating: with a scale of 2, a typed 7.9 gives 3.95 and so 3, and
// -7.9 gives -3. The result may still lie outside 16 bits, so callers must test it before
// narrowing.
std::optional<double> EditBoxAttributeObserver::ReadTypedNumber() {
    double number = 0.0;
    InterfacePtr<INumericValue> numeric(this);
    if (numeric) {
        // A box without a number is told apart from one that holds 0; only the latter yields a
        // value.
        if (numeric->GetNumberState() == INumericValue::kNoNumber) return std::nullopt;
        bool16 error = kFalse16;
        number = numeric->GetNumber(&error, 0);
        if (error) return std::nullopt;
    } else {
        InterfacePtr<ITextValue> text(this);
        if (!text) return std::nullopt;
        number = text->GetText().GetAsDouble();
    }
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup) return std::nullopt;
    const double quotient = std::trunc(number / setup->GetScale());
    // A scale of zero makes the quotient infinite or NaN, which ends here instead of reaching the
    // callers' range tests.
    if (!std::isfinite(quotient)) return std::nullopt;
    return quotient;
}

bool16 EditBoxAttributeObserver::ReadControlValue(std::int16_t* result) {
    *result = 0;
    const std::optional<double> typed = ReadTypedNumber();
    // A number beyond 16 bits reads as unreadable, never as its low bits.
    if (!typed || !FitsInt16(*typed)) return kFalse16;
    *result = static_cast<std::int16_t>(*typed);
    return kTrue16;
}

bool16 EditBoxAttributeObserver::ShowNumber(std::int16_t value) {
    // Busy brackets the change to the box, and the guard is declared before SetBusy so that it
    // takes the count as it was beforehand.
    const ValueGuard<std::uint32_t> restoreBusy(fBusyCount, fBusyCount);
    SetBusy(kTrue16);
    InterfacePtr<INumericValue> numeric(this);
    if (numeric) {
        const double number = value;
        numeric->SetNumber(number, kTrue16, kTrue16);
    } else {
        InterfacePtr<ITextValue> text(this);
        if (text) text->SetText(NumberText(value), kTrue16, kTrue16);
    }
    SetBusy(kFalse16);
    return kTrue16;
}

bool16 EditBoxAttributeObserver::ShowEmpty() {
    const ValueGuard<std::uint32_t> restoreBusy(fBusyCount, fBusyCount);
    SetBusy(kTrue16);
    InterfacePtr<INumericValue> numeric(this);
    if (numeric) {
        numeric->ClearNumber(kTrue16, kTrue16, kTrue16);
    } else {
        InterfacePtr<ITextValue> text(this);
        if (text) text->SetText(DtString(), kTrue16, kTrue16);
    }
    SetBusy(kFalse16);
    return kTrue16;
}

bool16 EditBoxAttributeObserver::ShowValue(IDtUnknown* value, bool16 mixed) {
    // This overwrites fShownValue with what the box holds now, so a number typed since the last
    // call counts as shown. An unreadable box leaves 0 there, which is why the result is kept as
    // well.
    const bool16 readable = ReadControlValue(&fShownValue);
    if (mixed) {
        if (fShownValue != kMixedShown) {
            ShowEmpty();
            fShownValue = kMixedShown;
        }
        return kFalse16;
    }
    InterfacePtr<IInt16AttrValue> attribute(value);
    if (!attribute) return kFalse16;
    const std::int16_t number = attribute->Get();
    InterfacePtr<IAttributeObserverData> setup(this);
    const bool16 forceShow = setup ? setup->GetForceShow() : kFalse16;
    // Without the readable test, an empty box and an attribute value of 0 would compare equal,
    // since the failed read left 0, and the box would stay empty.
    if (number == fShownValue && !forceShow && readable) return kFalse16;
    const bool16 shown = ShowNumber(number);
    // An override of ShowNumber that returns false leaves the value read from the box in place.
    if (shown) fShownValue = number;
    // Force show lasts for one unmixed value; after that, equal values are skipped again.
    if (setup) setup->SetForceShow(kFalse16);
    return shown;
}

bool16 EditBoxAttributeObserver::WriteControlValue(IDtUnknown* valueInterface) {
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup) return kFalse16;
    InterfacePtr<IInt16AttrValue> value(valueInterface, setup->GetValueIID());
    if (!value) return kFalse16;
    // An empty or invalid box applies nothing.
    const std::optional<double> typed = ReadTypedNumber();
    if (!typed) return kFalse16;
    // The range is tested on the number as typed, before it is narrowed to 16 bits.
    if (*typed < setup->GetMinimum() - kRangeTolerance || *typed > setup->GetMaximum() + kRangeTolerance) {
        // With a scale of 1 and the default maximum of 32767, a typed 40000 is refused here;
        // narrowed first, it would have become -25536 and passed.
        return kFalse16;
    }
    // The setup data may hold a range wider than 16 bits, and converting a double that does not
    // fit the integer type is undefined.
    if (!FitsInt16(*typed)) return kFalse16;
    value->Set(static_cast<std::int16_t>(*typed));
    return kTrue16;
}
