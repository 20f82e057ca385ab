// A target whose values are scripted by the test, for the cases a selection cannot
// produce: a value that is null, a value beyond the host's range, a re-entrant call,
// and the arguments of Prepare. It records what the observers apply and remove, and
// afterwards holds what was applied (one value) or nothing (removed).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "vx/scrivel/IAttributeTarget.h"

namespace observertest {

class ScriptedTarget final : public IAttributeTarget {
public:
    struct Applied {
        ClassID attributeClass;
        std::optional<std::int32_t> value;
        ApplyID applyID;
    };

    // The target's values of `attributeClass`, in order; an empty entry is handed out as
    // null. The values are objects of `objectClass`, made through the application's registry.
    ScriptedTarget(IDtUnknown* application, ClassID attributeClass, ClassID objectClass,
                   std::vector<std::optional<std::int32_t>> values);

    bool16 HasChangedItems() override { return ToBool16(CountChangedItems() > 0); }
    std::int32_t CountChangedItems() override { return static_cast<std::int32_t>(fApplied.size() + fRemoved.size()); }
    std::int32_t CountValues(const ClassID& attributeClass) override;
    IDtUnknown* GetValue(std::int32_t index, const ClassID& attributeClass, const InterfaceID& valueIID) override;
    bool16 Apply(IDtUnknown* value, const ApplyID& applyID) override;
    bool16 RemoveAttribute(const ClassID& attributeClass) override;
    void Prepare(const ClassID& attributeClass, std::uint32_t context) override;
    std::int32_t CountItems() override { return static_cast<std::int32_t>(fValues.size()); }
    std::int32_t GetKind() override { return 0; }
    DtString GetDescription() override { return DtString(); }
    bool16 AllowsIgnore() override { return fAllowsIgnore; }
    bool16 IsEmpty() override { return ToBool16(fValues.empty()); }
    bool16 IsReadOnly() override { return fReadOnly; }
    ClassID GetPreparedClass() override { return fPrepared.empty() ? 0 : fPrepared.back(); }
    bool16 IsPrepared() override { return ToBool16(!fPrepared.empty()); }
    void Finish() override { ++fFinished; }

    bool16 fAllowsIgnore = kFalse16;
    bool16 fReadOnly = kFalse16;
    // Runs at the start of every CountValues, to act while an observer shows the target.
    std::function<void()> fOnCount;

    std::int32_t fGetValueCalls = 0;
    std::vector<Applied> fApplied;
    std::vector<ClassID> fRemoved;
    std::vector<ClassID> fPrepared;
    std::uint32_t fPreparedContext = 0;
    std::int32_t fFinished = 0;

private:
    IDtUnknown* fApplication;
    ClassID fAttributeClass;
    ClassID fObjectClass;
    std::vector<std::optional<std::int32_t>> fValues;
};

}  // namespace observertest
