// The record is constructed before every other static object of the library and destroyed
// after them, whatever the order in which the linker placed the units: its initialization
// priority comes before the default one of all others.
#include "plugin/KeepResourceAccess.h"

ResourceFileInfo gPlugInResourceFileInfo __attribute__((init_priority(101)));

void RecordResourceFile(const DtString* path) { gPlugInResourceFileInfo.Record(path); }

KeepResourceAccess::KeepResourceAccess() : WBaseResourceAccess(&gPlugInResourceFileInfo) {}

KeepResourceAccess::~KeepResourceAccess() = default;
