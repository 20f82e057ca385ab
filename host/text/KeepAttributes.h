// The six paragraph attributes that say how a paragraph keeps together across breaks:
// their classes, value interfaces, defaults and the values they take.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "vx/Types.h"

namespace vellix {

struct KeepAttribute {
    ClassID attributeClass;
    std::string_view name;
    InterfaceID valueIID;  // kBoolAttrValueIID, kInt16AttrValueIID or kEnumAttrValueIID
    ImplementationID valueImplementation;
    std::int32_t defaultValue;  // what a new paragraph and a new attribute object carry
    std::int32_t minimum;
    std::int32_t maximum;

    bool Accepts(std::int32_t value) const { return value >= minimum && value <= maximum; }
};

std::span<const KeepAttribute> KeepAttributes();
// Null for a class that is not one of them.
const KeepAttribute* FindKeepAttribute(ClassID attributeClass);

}  // namespace vellix
