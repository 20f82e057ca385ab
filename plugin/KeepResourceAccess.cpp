// The record is constructed before every other static object of the library and destroyed
// after them, whatever the order in which the linker placed the units: its initialization
// priority comes before the default one of all others.
#include "plugin/KeepResourceAccess.h"

ResourceFileInfo gPlugInResourceFileInfo __attribute__((init_priority(101)));

void RecordResourceFile(const DtString* path) {
    gPlugInResourceFileInfo.fFirstState = 0;
    gPlugInResourceFileInfo.fSecondState = 0;
    if (path) {
        gPlugInResourceFileInfo.fPath.SetString(*path);
        gPlugInResourceFileInfo.fNoFile = 0;
    } else {
        gPlugInResourceFileInfo.fNoFile = 1;
    }
}

KeepResourceAccess::KeepResourceAccess() : WBaseResourceAccess(&gPlugInResourceFileInfo) {}

KeepResourceAccess::~KeepResourceAccess() = default;
