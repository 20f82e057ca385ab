/*
 * Defines the keep attributes in one constant table, from which other code takes defaults and
 * accepted ranges by position or by class. KeepColumns reads defaults by position and
 * AttributeValue finds its row by class, so a row's place and its class both matter.
 */
#include "text/KeepAttributes.h"

#include <algorithm>
#include <limits>

#include "HostIDs.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {
namespace {
// Held as 32-bit values to match the table's limits, so that Accepts can compare and refuse 32768
// without narrowing it first.
constexpr std::int32_t kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int32_t kInt16Max = std::numeric_limits<std::int16_t>::max();

// Where a paragraph may start: anywhere, next column, next frame, next page, next odd
// page, next even page.
constexpr std::int32_t kLastBreakBefore = 5;

// The last three values of a row are default, minimum and maximum, both limits included:
// break-before takes 0 to 5 and refuses 6. Defaults must fit 16 bits, as KeepColumns narrows them.
constexpr KeepAttribute kKeepAttributes[] = {
    {kBreakBeforeAttributeBoss, "kBreakBeforeAttributeBoss", kEnumAttrValueIID, kBreakBeforeValueImpl, 0, 0,
     kLastBreakBefore},
    {kKeepAllLinesAttributeBoss, "kKeepAllLinesAttributeBoss", kBoolAttrValueIID, kKeepAllLinesValueImpl, kTrue16,
     kFalse16, kTrue16},
    {kKeepWithNextNLinesAttributeBoss, "kKeepWithNextNLinesAttributeBoss", kInt16AttrValueIID,
     kKeepWithNextNLinesValueImpl, 0, kInt16Min, kInt16Max},
    {kKeepFirstNLinesAttributeBoss, "kKeepFirstNLinesAttributeBoss", kInt16AttrValueIID, kKeepFirstNLinesValueImpl, 2,
     kInt16Min, kInt16Max},
    {kKeepLastNLinesAttributeBoss, "kKeepLastNLinesAttributeBoss", kInt16AttrValueIID, kKeepLastNLinesValueImpl, 2,
     kInt16Min, kInt16Max},
    {kKeepTogetherAttributeBoss, "kKeepTogetherAttributeBoss", kBoolAttrValueIID, kKeepTogetherValueImpl, kFalse16,
     kFalse16, kTrue16},
};
}  // namespace

std::span<const KeepAttribute> KeepAttributes() { return kKeepAttributes; }

const KeepAttribute* FindKeepAttribute(ClassID attributeClass) {
    const auto found = std::find_if(std::begin(kKeepAttributes), std::end(kKeepAttributes),
                                    [&](const KeepAttribute& a) { return a.attributeClass == attributeClass; });
    // The pointer leads into the constant table and stays valid for the whole run. AttributeValue
    // dereferences it unchecked, so its class must have a row here.
    return found == std::end(kKeepAttributes) ? nullptr : found;
}

}  // namespace vellix
