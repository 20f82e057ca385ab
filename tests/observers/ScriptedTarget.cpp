/*
 * Plays a target from a list of values held in memory. CountValues and GetValue serve an observer
 * that shows the target, building a fresh attribute object for each value handed out. Apply and
 * RemoveAttribute log the call and replace the list, so a later show sees the result.
 */
#include "ScriptedTarget.h"

#include "vx/IImplementationRegistry.h"
#include "vx/IObjectInfo.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "vx/text/AttributeValues.h"

namespace observertest {

ScriptedTarget::ScriptedTarget(IDtUnknown* application, ClassID attributeClass, ClassID objectClass,
                               std::vector<std::optional<std::int32_t>> values)
    : fApplication(application),
      fAttributeClass(attributeClass),
      fObjectClass(objectClass),
      fValues(std::move(values)) {}

std::int32_t ScriptedTarget::CountValues(const ClassID& attributeClass) {
    // Runs before the count is taken, so the hook can act while the observer is in the middle of a
    // show.
    if (fOnCount) fOnCount();
    return attributeClass == fAttributeClass ? static_cast<std::int32_t>(fValues.size()) : 0;
}

IDtUnknown* ScriptedTarget::GetValue(std::int32_t index, const ClassID& attributeClass, const InterfaceID& valueIID) {
    ++fGetValueCalls;
    if (attributeClass != fAttributeClass || index < 0 || static_cast<std::size_t>(index) >= fValues.size()) {
        return nullptr;
    }
    const std::optional<std::int32_t> value = fValues[static_cast<std::size_t>(index)];
    if (!value) return nullptr;
    InterfacePtr<IImplementationRegistry> registry(fApplication);
    // Adopt takes over the reference that creation returned instead of adding another.
    auto attribute = InterfacePtr<IDtUnknown>::Adopt(registry->CreateObject(fObjectClass, kRootIID));
    if (!attribute || !vx::WriteAttributeValue(attribute.get(), *value)) return nullptr;
    // The caller receives its own reference, and the local one is released here.
    return attribute->QueryInterface(valueIID);
}

bool16 ScriptedTarget::Apply(IDtUnknown* value, const ApplyID& applyID) {
    InterfacePtr<IObjectInfo> info(value);
    fApplied.push_back({info ? info->GetClassID() : kInvalidClass, vx::ReadAttributeValue(value), applyID});
    // Whatever the list held, one value remains: 1 and 2 become 3 after applying 3.
    fValues = {fApplied.back().value};
    return kTrue16;
}

bool16 ScriptedTarget::RemoveAttribute(const ClassID& attributeClass) {
    fRemoved.push_back(attributeClass);
    fValues.clear();
    return kTrue16;
}

void ScriptedTarget::Prepare(const ClassID& attributeClass, std::uint32_t context) {
    fPrepared.push_back(attributeClass);
    fPreparedContext = context;
}

}  // namespace observertest
