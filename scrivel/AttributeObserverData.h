// The setup data of an attribute observer (kAttributeObserverDataImpl under
// kAttributeObserverDataIID), held on the observer's widget object.
#pragma once

#include "vx/ImplementationOf.h"
#include "vx/scrivel/IAttributeObserverData.h"

namespace scrivel {

// Keeps the settings of one attribute observer as plain fields behind getter and setter pairs,
// with SetUp taking a whole setup structure by pointer. The object can be read before anything is
// set: the four IDs are then 0, the flags false and the scale 1.0, and minimum and maximum are
// both 0.0, a range of the single point 0. Numbers come in and are held as double but go out as
// DtReal, so a caller gets the converted value.
class AttributeObserverData final : public ImplementationOf<IAttributeObserverData> {
public:
    explicit AttributeObserverData(IDtUnknown* owner);

    void SetControlIID(const InterfaceID& iid) override;
    InterfaceID GetControlIID() override;
    void SetAttributeClass(const ClassID& classID) override;
    ClassID GetAttributeClass() override;
    void SetValueIID(const InterfaceID& iid) override;
    InterfaceID GetValueIID() override;
    void SetApplyID(const ApplyID& applyID) override;
    ApplyID GetApplyID() override;
    void SetMinimum(double minimum) override;
    DtReal GetMinimum() override;
    void SetMaximum(double maximum) override;
    DtReal GetMaximum() override;
    void SetScale(double scale) override;
    DtReal GetScale() override;
    void SetUp(const AttributeObserverSetup* setup) override;
    void SetForceShow(bool16 forceShow) override;
    bool16 GetForceShow() override;
    void SetReserved(std::uint32_t reserved) override;
    std::uint32_t GetReserved() override;
    void SetTargetReadOnly(bool16 readOnly) override;
    bool16 GetTargetReadOnly() override;
    void SetIgnoreAllowed(bool16 ignoreAllowed) override;
    bool16 GetIgnoreAllowed() override;

private:
    InterfaceID fControlIID = 0;
    ClassID fAttributeClass = 0;
    InterfaceID fValueIID = 0;
    ApplyID fApplyID = 0;
    double fMinimum = 0.0;
    double fMaximum = 0.0;
    // Starts at 1.0 and not 0.0 like the limits, since a number multiplied or divided by 1.0 stays
    // as it is.
    double fScale = 1.0;
    bool16 fForceShow = kFalse16;
    std::uint32_t fReserved = 0;
    bool16 fTargetReadOnly = kFalse16;
    bool16 fIgnoreAllowed = kFalse16;
};

}  // namespace scrivel
