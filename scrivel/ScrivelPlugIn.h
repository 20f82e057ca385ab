// The application object that Scrivel's plug-in object keeps, and the library's export.
#pragma once

#include "vx/HostPlugIn.h"

namespace scrivel {

// The Vellix application object, kept from SetApplication or RegisterImplementations until
// ClearApplication. The plug-in holds no reference on it. The panels reach the text
// selection, its subject and the implementation registry through it.
extern IDtUnknown* gApplication;

}  // namespace scrivel

extern "C" __attribute__((visibility("default"))) HostPlugIn* GetPlugIn();
