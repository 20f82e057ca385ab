// The "Start Paragraph:" drop-down: where a paragraph may start. An entry's position in
// the drop-down and the attribute value it stands for are different numbers, so the
// observer replaces the base's update and apply steps with its own.
#pragma once

#include <cstdint>

#include "observers/base/AttributeObserver.h"

class KeepBreakBeforeObserver : public AttributeObserver {
public:
    explicit KeepBreakBeforeObserver(IDtUnknown* owner);
    ~KeepBreakBeforeObserver() override;

    // Never reached: the replaced update and apply steps do not call them.
    bool16 ShowValue(IDtUnknown* value, bool16 mixed) override;
    bool16 WriteControlValue(IDtUnknown* valueInterface) override;
    bool16 UpdateFromTarget(IAttributeTarget* target) override;
    bool16 ApplyToTarget(IAttributeTarget* target) override;

    // The attribute value of the selected entry; false, leaving `value` unchanged, without
    // a drop-down or a selected entry that stands for a value.
    virtual bool16 GetSelectedValue(std::int32_t& value);  // 40

    std::int32_t BreakBefore() const { return fBreakBefore; }

private:
    // The attribute value that the drop-down showed or applied last.
    std::int32_t fBreakBefore = 0;
};
