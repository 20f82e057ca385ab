/*
 * Reads and writes an attribute's value as a 32-bit integer through the first interface it answers
 * to, tried in the order bool, 16-bit, enum.
 */
#include "vx/text/AttributeValues.h"

#include <limits>

#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "vx/text/IAttrValues.h"

namespace vx {

std::optional<std::int32_t> ReadAttributeValue(IDtUnknown* attribute) {
    if (InterfacePtr<IBoolAttrValue> value(attribute); value) return value->Get();
    if (InterfacePtr<IInt16AttrValue> value(attribute); value) return value->Get();
    if (InterfacePtr<IEnumAttrValue> value(attribute); value) return value->Get();
    return std::nullopt;
}

// True means that the target reads back the value just set; a Set that did not take shows up as
// false.
bool WriteAttributeValue(IDtUnknown* attribute, std::int32_t value) {
    if (InterfacePtr<IBoolAttrValue> target(attribute); target) {
        if (value != kFalse16 && value != kTrue16) return false;
        target->Set(static_cast<bool16>(value));
        return target->Get() == value;
    }
    if (InterfacePtr<IInt16AttrValue> target(attribute); target) {
        // Checked before the cast, which would otherwise turn 40000 into -25536.
        if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
            return false;
        }
        target->Set(static_cast<std::int16_t>(value));
        return target->Get() == value;
    }
    if (InterfacePtr<IEnumAttrValue> target(attribute); target) {
        target->Set(value);
        return target->Get() == value;
    }
    return false;
}

}  // namespace vx
