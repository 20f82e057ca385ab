// Registers Vellix's text attribute classes and the text selection implementation
// (kTextSelectionImpl) that the application object binds.
#pragma once

#include "objects/ObjectModel.h"

namespace vellix {
void RegisterTextClasses(ObjectModel& objects);
}
