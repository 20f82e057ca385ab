// Binds an edit box to an attribute whose value is a signed 16-bit number: through the
// box's number (kNumericValueIID) when it has one, else through its text (kTextValueIID).
// A mixed selection shows an empty box.
#pragma once

#include <cstdint>
#include <optional>

#include "observers/base/AttributeObserver.h"
#include "vx/scrivel/AttributeObserverSetup.h"

class EditBoxAttributeObserver : public AttributeObserver {
public:
    // fShownValue before anything was read or written.
    static constexpr std::int16_t kNothingShown = static_cast<std::int16_t>(0x8000);
    // fShownValue after the mixed state was shown.
    static constexpr std::int16_t kMixedShown = static_cast<std::int16_t>(0x8001);

    explicit EditBoxAttributeObserver(IDtUnknown* owner);
    ~EditBoxAttributeObserver() override;

    // The setup record that the constructor hands to the setup data: a text box over the
    // whole signed 16-bit range, bound to no attribute yet.
    static AttributeObserverSetup SetupRecord();

    bool16 ShowValue(IDtUnknown* value, bool16 mixed) override;
    bool16 WriteControlValue(IDtUnknown* valueInterface) override;

    // The box's number divided by the scale, truncated toward zero; false, with 0, when the
    // box holds no number or one that does not fit 16 bits.
    virtual bool16 ReadControlValue(std::int16_t* result);  // 40
    virtual bool16 ShowNumber(std::int16_t value);          // 41
    virtual bool16 ShowEmpty();                             // 42

    std::int16_t ShownValue() const { return fShownValue; }

private:
    // The number as typed, divided by the scale and truncated toward zero; none when the
    // box holds no valid number or the quotient is not finite.
    std::optional<double> ReadTypedNumber();

    std::int16_t fShownValue = kNothingShown;
};
