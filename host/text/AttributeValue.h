// The value of a text attribute object: one implementation per attribute class, under the
// class's value interface. A new object carries the attribute's default; a value outside
// the attribute's range is refused and the object keeps its value.
#pragma once

#include "text/KeepAttributes.h"
#include "vx/ImplementationOf.h"

namespace vellix {

template <typename Interface, typename Value, ClassID kAttributeClass>
class AttributeValue final : public ImplementationOf<Interface> {
public:
    explicit AttributeValue(IDtUnknown* owner)
        : ImplementationOf<Interface>(owner), fValue(static_cast<Value>(Attribute().defaultValue)) {}

    void Set(Value value) override {
        if (Attribute().Accepts(value)) fValue = value;
    }
    Value Get() override { return fValue; }

private:
    static const KeepAttribute& Attribute() { return *FindKeepAttribute(kAttributeClass); }

    Value fValue;
};

}  // namespace vellix
