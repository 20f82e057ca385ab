// Access to a plug-in's resource file. While an access lives, its file is the one that
// Vellix's resource services (string registration, view reading) read from.
#pragma once

#include <cstddef>

#include "vx/DtString.h"

class WBaseResourceAccess {
public:
    // The record through which a plug-in names its resource file.
    struct ResourceFileInfo {
        ResourceFileInfo();
        ~ResourceFileInfo();  // ends the record once, however often it is reached
        ResourceFileInfo(const ResourceFileInfo&) = delete;
        // Both state fields zeroed; with a path, a copy of it and the no-file flag 0; without
        // one, the no-file flag 1 and the path left as it was.
        void Record(const DtString* path);
        ResourceFileInfo& operator=(const ResourceFileInfo&) = delete;

        std::int16_t fLeading;      // format of the record, Vellix's own
        std::int16_t fNoFile;       // 1 while no path is recorded
        std::int16_t fFirstState;   // Vellix's
        std::int32_t fSecondState;  // Vellix's
        // Held in a union so that the destructor ends it once, however often it runs.
        union {
            DtString fPath;
        };
        bool fEnded;
    };

    explicit WBaseResourceAccess(ResourceFileInfo* info);
    virtual ~WBaseResourceAccess();
    // The recorded file, valid while the access lives.
    virtual const SysFile* GetResourceFile() const;

    WBaseResourceAccess(const WBaseResourceAccess&) = delete;
    WBaseResourceAccess& operator=(const WBaseResourceAccess&) = delete;

private:
    ResourceFileInfo* fInfo;
};

namespace vx {
// The resource file of the innermost open access, or null when none is open.
const WBaseResourceAccess::ResourceFileInfo* CurrentResourceFile();
std::size_t OpenResourceAccesses();
}  // namespace vx
