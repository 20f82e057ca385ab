// Linked first, so that the record is constructed before every other static object of the
// library and destroyed after them.
#include "plugin/KeepResourceAccess.h"

ResourceFileInfo gPlugInResourceFileInfo;

void RecordResourceFile(const DtString* path) { gPlugInResourceFileInfo.Record(path); }

KeepResourceAccess::KeepResourceAccess() : WBaseResourceAccess(&gPlugInResourceFileInfo) {}

KeepResourceAccess::~KeepResourceAccess() = default;
