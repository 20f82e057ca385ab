// What an attribute panel hands its observers: the paragraphs being edited. Not a counted
// interface: valid only during the message that carries it.
#pragma once

#include "vx/DtString.h"
#include "vx/IDtUnknown.h"

class IAttributeTarget {
public:
    // Whether Apply or RemoveAttribute of this target changed any item, and the items they
    // changed, an item once for each call.
    virtual bool16 HasChangedItems() = 0;          // 0
    virtual std::int32_t CountChangedItems() = 0;  // 1
    // The number of distinct values of the class among the items, in order of first appearance.
    virtual std::int32_t CountValues(const ClassID& attributeClass) = 0;  // 2
    // A new attribute object for the value at `index`, as `valueIID`, referenced; or null.
    virtual IDtUnknown* GetValue(std::int32_t index, const ClassID& attributeClass,
                                 const InterfaceID& valueIID) = 0;        // 3
    virtual bool16 Apply(IDtUnknown* value, const ApplyID& applyID) = 0;  // 4
    virtual bool16 RemoveAttribute(const ClassID& attributeClass) = 0;    // 5
    // Narrows the next show to one class; Finish ends it.
    virtual void Prepare(const ClassID& attributeClass, std::uint32_t context) = 0;  // 6
    virtual std::int32_t CountItems() = 0;                                           // 7
    virtual std::int32_t GetKind() = 0;                                              // 8
    virtual DtString GetDescription() = 0;                                           // 9
    virtual bool16 AllowsIgnore() = 0;                                               // 10
    virtual bool16 IsEmpty() = 0;                                                    // 11
    virtual bool16 IsReadOnly() = 0;                                                 // 12
    virtual ClassID GetPreparedClass() = 0;                                          // 13
    virtual bool16 IsPrepared() = 0;                                                 // 14
    virtual void Finish() = 0;                                                       // 15

protected:
    // Never destroyed through this interface, so no destructor takes a slot: under any
    // compiler's layout CountValues is slot 2.
    ~IAttributeTarget() = default;
};
