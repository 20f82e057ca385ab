// Builds the widget tree of a view resource: a widget object of the stored class for every
// stored widget, each block handed to the widget's implementation of the tagged interface,
// which reads its own data through its factory's read-write function.
#pragma once

#include "objects/ObjectModel.h"
#include "resources/ResourceStore.h"

namespace vellix {

class ViewBuilder {
public:
    // How far, in pixels either way from a view's origin, its widgets' frames may reach:
    // far beyond any real dialog, and small enough that a view and the hooks in it draw
    // in bounded memory.
    static constexpr double kMaxExtent = 2048;

    explicit ViewBuilder(ObjectModel& objects) : fObjects(objects) {}

    // The root widget, referenced. Throws ResourceError naming the resource, the widget and
    // the offset when the view is malformed, and naming the widget when its frame reaches
    // beyond kMaxExtent; nothing built is left alive then.
    IDtUnknown* Build(const ResourceStore& store, ResourceID viewID);

private:
    ObjectModel& fObjects;
};

}  // namespace vellix
