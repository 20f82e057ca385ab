// Scrivel's resource file: the record that names it, and the access opened around every
// use of it.
#pragma once

#include "vx/WBaseResourceAccess.h"

namespace scrivel {

using ResourceFileInfo = WBaseResourceAccess::ResourceFileInfo;

// The one record of the plug-in: the first static object the library constructs and the
// last it destroys. Only RecordResourceFile writes it.
extern ResourceFileInfo gPlugInResourceFileInfo;

// Records `path` as the plug-in's resource file, or that there is none (null).
void RecordResourceFile(const DtString* path);

// An access to the plug-in's resource file for the length of one call.
class ScrivelResourceAccess : public WBaseResourceAccess {
public:
    ScrivelResourceAccess();
    ~ScrivelResourceAccess() override;
};

}  // namespace scrivel
