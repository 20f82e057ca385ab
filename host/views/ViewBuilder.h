// Builds the widget tree of a view resource: a widget object of the stored class for every
// stored widget, each block handed to the widget's implementation of the tagged interface,
// which reads its own data through its factory's read-write function.
#pragma once

#include "objects/ObjectModel.h"
#include "resources/ResourceStore.h"

namespace vellix {

class ViewBuilder {
public:
    explicit ViewBuilder(ObjectModel& objects) : fObjects(objects) {}

    // The root widget, referenced. Throws ResourceError naming the resource, the widget and
    // the offset when the view is malformed; nothing built is left alive then.
    IDtUnknown* Build(const ResourceStore& store, ResourceID viewID);

private:
    ObjectModel& fObjects;
};

}  // namespace vellix
