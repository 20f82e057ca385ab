#include "io/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <utility>

namespace vellix {
namespace {
namespace fs = std::filesystem;

// As many links as the system follows in one name.
constexpr int kMaxLinks = 40;
// The temporary name keeps this many bytes of the file's name, then ".~" and six more.
constexpr std::size_t kKeptNameBytes = NAME_MAX - 16;

[[noreturn]] void Fail(const fs::path& file, const std::string& step, int error) {
    throw FileError(file.string() + ": cannot save: " + step + ": " + std::strerror(error));
}

// The file that a name leads to through its symbolic links; the name itself when it is
// none. A link to nothing yet leads to the file it names, which the save creates.
fs::path FollowLinks(const fs::path& file) {
    fs::path target = file;
    for (int hops = 0;; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
        if (hops == kMaxLinks) Fail(file, "following its symbolic links", ELOOP);
        const fs::path link = fs::read_symlink(target, error);
        if (error) Fail(file, "reading the symbolic link " + target.string(), error.value());
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
}

// Cuts UTF-8 text to at most `size` bytes without splitting a character.
std::string CutUtf8(const std::string& text, std::size_t size) {
    if (text.size() <= size) return text;
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
    return text.substr(0, size);
}

// Closes the descriptor and removes the temporary file unless the replacement went through.
class Temporary {
public:
    Temporary(int descriptor, fs::path path) : fDescriptor(descriptor), fPath(std::move(path)) {}
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() {
        if (fDescriptor >= 0) close(fDescriptor);
        if (!fKept) unlink(fPath.c_str());
    }
    int Descriptor() const { return fDescriptor; }
    const fs::path& Path() const { return fPath; }
    // Closes the file; the system's error number when that fails, else 0.
    int Close() {
        const int result = close(std::exchange(fDescriptor, -1));
        return result == 0 ? 0 : errno;
    }
    void Keep() { fKept = true; }

private:
    int fDescriptor;
    fs::path fPath;
    bool fKept = false;
};

std::vector<fs::path> RemoveLeftovers(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> removed;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!entry.is_regular_file(error)) continue;
        if (fs::remove(entry.path(), error)) removed.push_back(entry.path());
    }
    return removed;
}

// Gives the new file the mode, owner and group of the old one, or, for a new file, the
// mode a newly created file gets.
void CopyMetadata(const Temporary& temporary, const fs::path& file, const struct stat* old) {
    mode_t mode = 0;
    if (old) {
        mode = old->st_mode & 07777;
        // Owner and group as far as the process may give them; a file that cannot keep
        // them becomes the saver's, and loses the set-ID bits that were meant for them.
        const bool other = old->st_uid != geteuid() || old->st_gid != getegid();
        if (other && fchown(temporary.Descriptor(), old->st_uid, old->st_gid) != 0 &&
            fchown(temporary.Descriptor(), static_cast<uid_t>(-1), old->st_gid) != 0) {
            mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
        }
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(temporary.Descriptor(), mode) != 0)
        Fail(file, "setting the mode of " + temporary.Path().string(), errno);
}
}  // namespace

std::string TemporaryPrefix(const fs::path& file) {
    std::string prefix(1, '.');
    prefix += CutUtf8(file.filename().string(), kKeptNameBytes);
    prefix += ".~";
    return prefix;
}

Replacement ReplaceFileText(const fs::path& file, std::string_view text) {
    if (file.filename().empty()) throw FileError(file.string() + ": cannot save: the name ends in no file name");
    Replacement replacement;
    replacement.written = FollowLinks(file);
    const fs::path& target = replacement.written;
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) Fail(file, "reading what " + target.string() + " is", errno);
    if (exists && !S_ISREG(old.st_mode)) {
        throw FileError(file.string() + ": cannot save: " + target.string() + " is no regular file");
    }
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = TemporaryPrefix(target);
    replacement.removedLeftovers = RemoveLeftovers(folder, prefix);

    std::string pattern = (folder / (prefix + "XXXXXX")).string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) Fail(file, "creating a temporary file in " + folder.string(), errno);
    Temporary temporary(descriptor, pattern);
    CopyMetadata(temporary, file, exists ? &old : nullptr);
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            Fail(file, "writing " + temporary.Path().string(), errno);
        }
        written += static_cast<std::size_t>(count);
    }
    // The new text is on disk before it takes the old file's name.
    if (fsync(descriptor) != 0) Fail(file, "flushing " + temporary.Path().string(), errno);
    if (const int error = temporary.Close(); error != 0) Fail(file, "closing " + temporary.Path().string(), error);
    if (rename(temporary.Path().c_str(), target.c_str()) != 0) {
        Fail(file, "renaming " + temporary.Path().string() + " to " + target.string(), errno);
    }
    temporary.Keep();
    // The new name is on disk too; a failure here leaves the new file in place.
    if (const int folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY); folderDescriptor >= 0) {
        fsync(folderDescriptor);
        close(folderDescriptor);
    }
    return replacement;
}

}  // namespace vellix
