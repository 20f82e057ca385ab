#include "app/Application.h"

namespace vellix {

void RegisterCoreClasses(ObjectModel& objects);

void RegisterVellixClasses(ObjectModel& objects) { RegisterCoreClasses(objects); }

}  // namespace vellix
