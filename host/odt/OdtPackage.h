// An OpenDocument package as a zip archive (through libzip): reading the entries a reader
// needs, within limits that a hostile package cannot pass, and writing a package back with
// some entries replaced and every other entry copied as it was, compressed bytes and all.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stories/StoryFile.h"

namespace vellix::odt {

// A package that cannot be read or written: the message names the file, the entry and
// what was wrong or expected.
class PackageError : public StoryError {
public:
    using StoryError::StoryError;
};

inline constexpr std::string_view kTextMimeType = "application/vnd.oasis.opendocument.text";

struct PackageLimits {
    std::uint64_t maxEntries = 10'000;
    // What one entry may expand to, and all the entries read together.
    std::uint64_t maxEntrySize = std::uint64_t{256} << 20;
    std::uint64_t maxTotalSize = std::uint64_t{512} << 20;
    // Expanded bytes for each compressed byte, of an entry that expands past a mebibyte:
    // XML compresses some tenfold, a zip bomb a thousandfold.
    std::uint64_t maxExpansion = 200;
    std::uint64_t expansionCheckedFrom = std::uint64_t{1} << 20;
};

// Whether the bytes start as a zip archive does, with a local file header.
bool LooksLikeZip(std::string_view bytes);

class Package {
public:
    // Checks the archive and its first entry: "mimetype", holding the text mime type.
    Package(std::string bytes, std::string fileName, PackageLimits limits = {});
    ~Package();
    Package(Package&& other) noexcept;
    Package& operator=(Package&&) = delete;
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool Has(std::string_view entry) const;
    // The entry's bytes, checked against the limits; throws PackageError.
    std::string Read(std::string_view entry);
    // The entry's bytes if the package has it.
    std::optional<std::string> ReadIfPresent(std::string_view entry);
    const std::string& FileName() const { return fFileName; }
    const std::string& Bytes() const { return fBytes; }

    // The same entries in the same order, those named in `replaced` with new contents
    // (deflated), every other one copied as its compressed bytes stand; "mimetype" stored.
    std::string Rewritten(const std::map<std::string, std::string>& replaced) const;

private:
    struct Archive;
    void Fail(std::string_view entry, const std::string& what) const;

    std::string fBytes;
    std::string fFileName;
    PackageLimits fLimits;
    std::uint64_t fReadTotal = 0;
    std::unique_ptr<Archive> fArchive;
};

struct PackageEntry {
    std::string name;
    std::string bytes;
};

// A new package: "mimetype" first, stored, then the entries deflated, in their order.
std::string NewPackage(std::string_view mimeType, const std::vector<PackageEntry>& entries);

}  // namespace vellix::odt
