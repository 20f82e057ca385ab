// Scrivel's setup data of an attribute observer (kAttributeObserverDataIID), held on the
// observer's widget object.
#pragma once

#include "vx/DtReal.h"
#include "vx/IDtUnknown.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/scrivel/AttributeObserverSetup.h"

// Holds what an attribute observer needs to link its control to an attribute. The observer fills
// it at construction, either field by field or in one SetUp call, and the values are read back
// through the getters. The numbers beside the methods are their places in the virtual table, after
// the three of IDtUnknown, so inserting or reordering methods breaks callers already built.
class IAttributeObserverData : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kAttributeObserverDataIID;

    virtual void SetControlIID(const InterfaceID& iid) = 0;       // 3
    virtual InterfaceID GetControlIID() = 0;                      // 4
    virtual void SetAttributeClass(const ClassID& classID) = 0;   // 5
    virtual ClassID GetAttributeClass() = 0;                      // 6
    virtual void SetValueIID(const InterfaceID& iid) = 0;         // 7
    virtual InterfaceID GetValueIID() = 0;                        // 8
    virtual void SetApplyID(const ApplyID& applyID) = 0;          // 9
    virtual ApplyID GetApplyID() = 0;                             // 10
    // Limits and scale go in as plain double, matching the setup record, but come back as DtReal.
    virtual void SetMinimum(double minimum) = 0;                  // 11
    virtual DtReal GetMinimum() = 0;                              // 12
    virtual void SetMaximum(double maximum) = 0;                  // 13
    virtual DtReal GetMaximum() = 0;                              // 14
    virtual void SetScale(double scale) = 0;                      // 15
    virtual DtReal GetScale() = 0;                                // 16
    // The record must not be taken to cover everything: it has no field named for read-only
    // targets or for ignoring, which have setters of their own below.
    virtual void SetUp(const AttributeObserverSetup* setup) = 0;  // 17
    virtual void SetForceShow(bool16 forceShow) = 0;              // 18
    virtual bool16 GetForceShow() = 0;                            // 19
    virtual void SetReserved(std::uint32_t reserved) = 0;         // 20
    virtual std::uint32_t GetReserved() = 0;                      // 21
    virtual void SetTargetReadOnly(bool16 readOnly) = 0;          // 22
    virtual bool16 GetTargetReadOnly() = 0;                       // 23
    virtual void SetIgnoreAllowed(bool16 ignoreAllowed) = 0;      // 24
    virtual bool16 GetIgnoreAllowed() = 0;                        // 25
};
