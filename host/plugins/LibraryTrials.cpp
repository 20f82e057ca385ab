/*
 * Decides, from a cache or a fresh trial in a child process, whether a library may be loaded. The
 * constructor reads the cache file into entries, Refusal looks a library up there and runs a trial
 * on a miss, and Save writes the entries back. A bad outcome is kept like a good one, so a library
 * that killed its child is refused again without another trial until its file changes. Where the
 * file cannot be read or no child can be started there is no refusal, and the real load has to
 * judge.
 */
#include "plugins/LibraryTrials.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/ContentHash.h"
#include "io/FileReplacement.h"
#include "platform/LibraryTrial.h"

namespace vellix {
namespace {

namespace fs = std::filesystem;

// The first line of the cache; a file that starts otherwise is taken for no cache.
constexpr std::string_view kHeader = "vellix library trials 1";
// Far longer than a library takes to load.
constexpr std::chrono::seconds kTrialLimit{10};
// A cache of more entries than plug-in folders hold is no cache of ours.
constexpr std::uint64_t kMaxCacheBytes = std::uint64_t{1} << 20;

// A raw tick count of the file clock, which is only compared for equality, so its epoch and unit
// do not matter here.
std::int64_t ModifiedTime(const fs::path& file) {
    std::error_code error;
    return static_cast<std::int64_t>(fs::last_write_time(file, error).time_since_epoch().count());
}

// The hash of the file's bytes; none when it cannot be read, which its loading will say.
std::optional<std::uint64_t> HashOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    ContentHash hash;
    std::string buffer(1 << 20, '\0');
    // The last read falls short and puts the stream in a failed state, but gcount still tells what
    // it got: a file of 1.5 MiB is hashed as 1 MiB and then 0.5 MiB. The read after that gets
    // nothing and ends the loop.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        hash.Add(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    if (in.bad()) return std::nullopt;
    return hash.Value();
}

}  // namespace

LibraryTrials::LibraryTrials(FilePath cacheFile) : fCacheFile(std::move(cacheFile)) {
    if (fCacheFile.empty()) return;
    std::error_code error;
    // A size that cannot be read comes back as the largest value, so it fails this test too.
    if (!fs::is_regular_file(fCacheFile, error) || fs::file_size(fCacheFile, error) > kMaxCacheBytes) return;
    std::ifstream in(fCacheFile);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Entry entry;
        // A line whose leading fields do not parse is skipped alone; the lines after it still
        // count.
        if (!(fields >> entry.outcome >> entry.signal >> entry.size >> entry.modified >> entry.hash)) continue;
        // Drops the one space after the hash, so that the rest of the line, spaces included, is
        // the path.
        fields.get();
        std::getline(fields, entry.path);
        if (!entry.path.empty()) fEntries.push_back(std::move(entry));
    }
}

FilePath LibraryTrials::DefaultCacheFile() {
#ifdef _WIN32
    return {};
#else
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative cache folder counts as none, as the base-directory convention has it.
    if (cache && *cache == '/') return fs::path(cache) / "vellix" / "library-trials";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return fs::path(home) / ".cache" / "vellix" / "library-trials";
    return {};
#endif
}

std::string LibraryTrials::Refusal(const FilePath& library) {
    std::error_code error;
    const fs::path path = fs::weakly_canonical(library, error);
    const std::uint64_t size = fs::file_size(library, error);
    const std::optional<std::uint64_t> hash = error ? std::nullopt : HashOf(library);
    if (!hash) return {};
    Entry seen{"", 0, size, ModifiedTime(library), *hash, path.string()};
    const auto cached = std::find_if(fEntries.begin(), fEntries.end(), [&](const Entry& entry) {
        // The four must agree together: the same bytes saved again with a new time count as a new
        // library and are tried again.
        return entry.path == seen.path && entry.size == seen.size && entry.modified == seen.modified &&
               entry.hash == seen.hash;
    });
    std::string when = " when it was tried before";
    if (cached != fEntries.end()) {
        seen = *cached;
    } else {
        const std::optional<LibraryTrial> trial = TryInAChild(library, kTrialLimit);
        // Nothing is recorded without an outcome, so the next run asks again.
        if (!trial) return {};
        seen.outcome = trial->outcome == LibraryTrial::Outcome::kKilled     ? "killed"
                       : trial->outcome == LibraryTrial::Outcome::kTimedOut ? "timed-out"
                                                                            : "survived";
        seen.signal = trial->signal;
        // An older entry for this path described other contents; dropping it keeps the outdated
        // outcome out of the cache.
        std::erase_if(fEntries, [&](const Entry& entry) { return entry.path == seen.path; });
        // A name with a line end in it would break the cache's lines: it is tried each time.
        if (seen.path.find('\n') == std::string::npos) {
            fEntries.push_back(seen);
            fChanged = true;
        }
        // The words about an earlier trial belong only to an outcome taken from the cache.
        when.clear();
    }
    if (seen.outcome == "killed") {
        return library.string() + ": refused: loading it killed a trial process with " + DescribeSignal(seen.signal) +
               when + "; the other plug-ins load without it";
    }
    if (seen.outcome == "timed-out") {
        return library.string() + ": refused: loading it did not end within " + std::to_string(kTrialLimit.count()) +
               " seconds in a trial process" + when + "; the other plug-ins load without it";
    }
    return {};
}

void LibraryTrials::Save() {
    std::error_code error;
    // Entries whose library is gone are dropped first, and dropping even one is reason to write
    // the file though no trial ran.
    const auto gone = std::erase_if(fEntries, [&](const Entry& entry) { return !fs::exists(entry.path, error); });
    if (fCacheFile.empty() || (!fChanged && gone == 0)) return;
    std::string text(kHeader);
    text += '\n';
    for (const Entry& entry : fEntries) {
        text += entry.outcome + ' ' + std::to_string(entry.signal) + ' ' + std::to_string(entry.size) + ' ' +
                std::to_string(entry.modified) + ' ' + std::to_string(entry.hash) + ' ' + entry.path + '\n';
    }
    try {
        fs::create_directories(fCacheFile.parent_path(), error);
        ReplaceFileContents(fCacheFile, text);
    } catch (const FileError&) {
    }
    fChanged = false;
}

}  // namespace vellix
