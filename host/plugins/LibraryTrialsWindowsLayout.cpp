// The Windows-layout build tries no library out of process: Windows starts no child of this
// process to load one in, and the build's runner loads the plug-ins that the build made.
#include "plugins/LibraryTrials.h"

namespace vellix {

LibraryTrials::LibraryTrials(FilePath cacheFile) : fCacheFile(std::move(cacheFile)) {}

FilePath LibraryTrials::DefaultCacheFile() { return {}; }

std::string LibraryTrials::Refusal(const FilePath&) { return {}; }

void LibraryTrials::Save() {}

}  // namespace vellix
