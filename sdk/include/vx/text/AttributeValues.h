// Moving a value between text attribute objects and 32-bit numbers, whichever of the
// three value interfaces (bool, int16, enum) the attribute has.
#pragma once

#include <cstdint>
#include <optional>

#include "vx/IDtUnknown.h"

namespace vx {
// The attribute's value; nothing when the object is null or has no value interface.
std::optional<std::int32_t> ReadAttributeValue(IDtUnknown* attribute);
// True when the attribute carries `value` afterwards; false when the value does not fit
// its type or range, or the object has no value interface.
bool WriteAttributeValue(IDtUnknown* attribute, std::int32_t value);
}  // namespace vx
