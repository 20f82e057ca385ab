#include "StaticOrderWatch.h"

#include "platform/SharedLibrary.h"

StaticOrderWatched WatchStaticOrder(const vellix::FilePath& library) {
    StaticOrderWatched watched;
    {
        const vellix::SharedLibrary loaded(library);
        const auto seen = reinterpret_cast<StaticOrderSeenAtStartFunction>(loaded.Export("StaticOrderSeenAtStart"));
        const auto watch = reinterpret_cast<WatchStaticEndFunction>(loaded.Export("WatchStaticEnd"));
        watched.exported = seen && watch;
        if (!watched.exported) return watched;
        watched.atStart = *seen();
        // The probes write here as the library is unloaded, at the end of this block.
        watch(&watched.atEnd);
    }
    return watched;
}
