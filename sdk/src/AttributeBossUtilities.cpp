/*
 * Compares two text attribute objects by class ID first and then by value, so equal numbers in
 * different classes do not match.
 */
#include "vx/text/AttributeBossUtilities.h"

#include "vx/IObjectInfo.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "vx/text/AttributeValues.h"

bool16 AttributeBossUtilities::AttrCompletelyEqual(IDtUnknown* first, IDtUnknown* second) {
    InterfacePtr<IObjectInfo> firstInfo(first);
    InterfacePtr<IObjectInfo> secondInfo(second);
    if (!firstInfo || !secondInfo || firstInfo->GetClassID() != secondInfo->GetClassID()) return kFalse16;
    const std::optional<std::int32_t> firstValue = vx::ReadAttributeValue(first);
    // Two empty optionals compare equal, so has_value keeps two attributes without a readable
    // value from counting as equal.
    return ToBool16(firstValue.has_value() && firstValue == vx::ReadAttributeValue(second));
}
