#include "io/FileReplacement.h"

#include "io/ReplacementSteps.h"

namespace vellix {
namespace {
namespace fs = std::filesystem;
using NativeName = fs::path::string_type;

// As many links as the system follows in one name.
constexpr int kMaxLinks = 40;
// The characters that make a temporary name unique, after the prefix.
constexpr std::size_t kUniqueUnits = 6;
// The temporary name is ".", the file's name cut to this, ".~" and the unique characters.
constexpr std::size_t kKeptNameUnits = replacement::kMaxNameUnits - 16;

[[noreturn]] void Fail(const fs::path& file, const std::string& step, std::error_code error) {
    throw FileError(file.string() + ": cannot save: " + step + ": " + error.message());
}

void Check(const fs::path& file, const std::string& step, std::error_code error) {
    if (error) Fail(file, step, error);
}

// The file that a name leads to through its symbolic links; the name itself when it is
// none. A link to nothing yet leads to the file it names, which the replacement creates.
fs::path FollowLinks(const fs::path& file) {
    fs::path target = file;
    for (int hops = 0;; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
        if (hops == kMaxLinks) {
            Fail(file, "following its symbolic links", std::make_error_code(std::errc::too_many_symbolic_link_levels));
        }
        const fs::path link = fs::read_symlink(target, error);
        Check(file, "reading the symbolic link " + target.string(), error);
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
}

// Cuts a name to at most `size` units without splitting a character: a UTF-8 sequence on
// POSIX systems, a surrogate pair on Windows.
NativeName CutName(const NativeName& name, std::size_t size) {
    if (name.size() <= size) return name;
    auto continues = [](auto unit) {
        if constexpr (sizeof(unit) == 1) {
            return (static_cast<unsigned char>(unit) & 0xC0) == 0x80;
        } else {
            return unit >= 0xDC00 && unit <= 0xDFFF;
        }
    };
    while (size > 0 && continues(name[size])) --size;
    return name.substr(0, size);
}

NativeName NativePrefix(const fs::path& file) {
    const fs::path::value_type dot = '.';
    const fs::path::value_type tilde = '~';
    NativeName prefix(1, dot);
    prefix += CutName(file.filename().native(), kKeptNameUnits);
    prefix += dot;
    prefix += tilde;
    return prefix;
}

std::vector<fs::path> RemoveLeftovers(const fs::path& folder, const NativeName& prefix) {
    std::vector<fs::path> removed;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const NativeName name = entry.path().filename().native();
        if (name.size() != prefix.size() + kUniqueUnits || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!entry.is_regular_file(error)) continue;
        if (fs::remove(entry.path(), error)) removed.push_back(entry.path());
    }
    return removed;
}

// Removes the file it names when it goes, unless the replacement went through.
class RemovedUnlessKept {
public:
    explicit RemovedUnlessKept(const fs::path& path) : fPath(path) {}
    RemovedUnlessKept(const RemovedUnlessKept&) = delete;
    RemovedUnlessKept& operator=(const RemovedUnlessKept&) = delete;
    ~RemovedUnlessKept() {
        std::error_code ignored;
        if (!fKept && !fPath.empty()) fs::remove(fPath, ignored);
    }
    void Keep() { fKept = true; }

private:
    const fs::path& fPath;
    bool fKept = false;
};
}  // namespace

std::string TemporaryPrefix(const fs::path& file) { return fs::path(NativePrefix(file)).string(); }

std::string RemovedLeftoverNote(const fs::path& leftover) {
    return "Removed " + leftover.string() + ", left by a save that was interrupted.";
}

Replacement ReplaceFileContents(const fs::path& file, std::string_view bytes) {
    return ReplaceFileContents(file, [bytes](const std::function<void(std::string_view)>& write) { write(bytes); });
}

Replacement ReplaceFileContents(const fs::path& file, const ContentsProducer& produce) {
    if (file.filename().empty()) throw FileError(file.string() + ": cannot save: the name ends in no file name");
    Replacement replacement;
    replacement.written = FollowLinks(file);
    const fs::path& target = replacement.written;
    replacement::OldFile old;
    Check(file, "reading what " + target.string() + " is", replacement::ReadOldFile(target, old));
    if (old.exists && !old.regular) {
        throw FileError(file.string() + ": cannot save: " + target.string() + " is no regular file");
    }
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const NativeName prefix = NativePrefix(target);
    replacement.removedLeftovers = RemoveLeftovers(folder, prefix);

    // The temporary file is closed before it is removed: Windows removes no open file.
    fs::path temporary;
    RemovedUnlessKept removal(temporary);
    FileDescriptor descriptor;
    Check(file, "creating a temporary file in " + folder.string(),
          replacement::CreateTemporary(folder, prefix, old, descriptor, temporary));
    produce([&](std::string_view piece) {
        Check(file, "writing " + temporary.string(), replacement::WriteAll(descriptor, piece));
    });
    // After the writing, which takes the set-ID bits off a file that someone not privileged
    // writes to.
    Check(file, "setting the mode of " + temporary.string(), replacement::KeepMetadata(descriptor, old));
    // The new bytes are on disk before they take the old file's name.
    Check(file, "flushing " + temporary.string(), replacement::Flush(descriptor));
    Check(file, "closing " + temporary.string(), descriptor.Close());
    Check(file, "renaming " + temporary.string() + " to " + target.string(),
          replacement::RenameOver(temporary, target));
    removal.Keep();
    replacement::FlushFolder(folder);
    return replacement;
}

Replacement WriteFileContents(const fs::path& file, std::string_view bytes) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error || (!fs::is_character_file(status) && !fs::is_fifo(status))) return ReplaceFileContents(file, bytes);
    FileDescriptor opened;
    Check(file, "opening " + file.string(), replacement::OpenForWriting(file, opened));
    Check(file, "writing " + file.string(), replacement::WriteAll(opened, bytes));
    Check(file, "closing " + file.string(), opened.Close());
    return Replacement{file, {}};
}

}  // namespace vellix
