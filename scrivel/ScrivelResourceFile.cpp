// Linked first, so that the record is constructed before every other static object of the
// library and destroyed after them.
#include "scrivel/ScrivelResourceFile.h"

namespace scrivel {

ResourceFileInfo gPlugInResourceFileInfo;

void RecordResourceFile(const DtString* path) { gPlugInResourceFileInfo.Record(path); }

ScrivelResourceAccess::ScrivelResourceAccess() : WBaseResourceAccess(&gPlugInResourceFileInfo) {}

ScrivelResourceAccess::~ScrivelResourceAccess() = default;

}  // namespace scrivel
