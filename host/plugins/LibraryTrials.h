// Every library that Vellix has not seen before is first tried in a child process
// (platform/LibraryTrial.h); one that kills its child, or does not let it end, is refused
// with the reason and the other libraries load. What a trial found is kept in a cache file
// where a user's cache belongs, by the library's path, size, time of its last change and a
// hash of its bytes, so that a library is tried again only once it changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/FilePath.h"

namespace vellix {

class LibraryTrials {
public:
    // The trials kept in `cacheFile`; none are kept when it is empty.
    explicit LibraryTrials(FilePath cacheFile);

    // $XDG_CACHE_HOME/vellix/library-trials, or ~/.cache/vellix/library-trials without it;
    // empty where neither is known, and on Windows, which tries no library out of process.
    static FilePath DefaultCacheFile();

    // Why the library must not be loaded into Vellix ("PATH: refused: ..."), or empty.
    std::string Refusal(const FilePath& library);

    // Writes what the trials found, when it is news: the libraries of the cache that are still
    // there, and those tried since. A cache that cannot be written is no fault: the libraries
    // are tried again.
    void Save();

private:
    struct Entry {
        std::string outcome;  // "survived", "killed" or "timed-out"
        int signal = 0;
        std::uint64_t size = 0;
        std::int64_t modified = 0;
        std::uint64_t hash = 0;
        std::string path;
    };

    FilePath fCacheFile;
    std::vector<Entry> fEntries;
    // The Windows-layout build, which tries nothing, keeps no cache to change.
    [[maybe_unused]] bool fChanged = false;
};

}  // namespace vellix
