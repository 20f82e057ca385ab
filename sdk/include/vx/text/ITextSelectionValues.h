// The values that the items of Vellix's text selection carry, read and written by Vellix in
// one pass over its story (kTextSelectionValuesIID on the application object, beside
// kTextSelectionIID). Each call does what the items' own GetAttribute or SetAttribute,
// called for every item, would do; the calls spare a plug-in one call an item.
#pragma once

#include "vx/IDtUnknown.h"

class ITextSelectionValues : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kTextSelectionValuesIID;

    // The distinct values of the class that the selected items set, each once, in order of
    // first appearance: writes the first `capacity` of them to `values` and returns how many
    // there are, so that a caller with too little room asks again with enough.
    virtual std::int32_t GatherDistinctValues(const ClassID& attributeClass, std::int32_t* values,
                                              std::int32_t capacity) = 0;  // 3
    // SetAttribute(attributeClass, value) on every selected item.
    virtual void SetOnEveryItem(const ClassID& attributeClass, std::int32_t value) = 0;  // 4
    // The same on every selected item that carries another value of the class: an item that
    // shows the value already, such as a paragraph that takes it from its style, is left as
    // it is.
    virtual void SetWhereDifferent(const ClassID& attributeClass, std::int32_t value) = 0;  // 5
};
