// Registers Vellix's subject implementation (kSubjectImpl), which every widget and the
// application object bind to kSubjectIID.
#pragma once

#include "objects/ObjectModel.h"

namespace vellix {
void RegisterSubjectClasses(ObjectModel& objects);
}
