// Registers Vellix's widget classes and the implementations they bind, together with the
// implementations that panel plug-ins bind by ID.
#pragma once

#include "objects/ObjectModel.h"

namespace vellix {
void RegisterWidgetClasses(ObjectModel& objects);
}
