// Linked first, so that the record is constructed before every other static object of the
// library and destroyed after them.
#include "scrivel/ScrivelResourceFile.h"

namespace scrivel {

ResourceFileInfo gPlugInResourceFileInfo;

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

ScrivelResourceAccess::ScrivelResourceAccess() : WBaseResourceAccess(&gPlugInResourceFileInfo) {}

ScrivelResourceAccess::~ScrivelResourceAccess() = default;

}  // namespace scrivel
