// The record is constructed before every other static object of the library and destroyed
// after them, whatever the order in which the linker placed the units: its initialization
// priority comes before the default one of all others.
#include "scrivel/ScrivelResourceFile.h"

namespace scrivel {

ResourceFileInfo gPlugInResourceFileInfo __attribute__((init_priority(101)));

void RecordResourceFile(const DtString* path) { gPlugInResourceFileInfo.Record(path); }

ScrivelResourceAccess::ScrivelResourceAccess() : WBaseResourceAccess(&gPlugInResourceFileInfo) {}

ScrivelResourceAccess::~ScrivelResourceAccess() = default;

}  // namespace scrivel
