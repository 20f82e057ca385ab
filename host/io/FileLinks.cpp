// Where a name leads, through the standard library's file system: its symbolic links read
// one at a time, and the folders on the way made canonical.
#include <filesystem>

#include "io/FileIdentity.h"
#include "io/RegularFile.h"

namespace vellix {
namespace {
namespace fs = std::filesystem;

// As many links as the system follows in one name.
constexpr int kMaxLinks = 40;

[[noreturn]] void Fail(const fs::path& name, const std::string& doing, const std::string& step, std::error_code error) {
    throw FileError(name.string() + ": " + doing + ": " + step + ": " + error.message());
}
}  // namespace

fs::path FollowLinks(const fs::path& name, const std::string& doing) {
    fs::path target = name;
    for (int hops = 0;; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
        if (hops == kMaxLinks) {
            Fail(name, doing, "following its symbolic links",
                 std::make_error_code(std::errc::too_many_symbolic_link_levels));
        }
        const fs::path link = fs::read_symlink(target, error);
        if (error) Fail(name, doing, "reading the symbolic link " + target.string(), error);
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
}

fs::path ResolvedPath(const fs::path& name, const std::string& doing) {
    const fs::path target = FollowLinks(name, doing);
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(target, error);
    if (error) resolved = fs::absolute(target, error).lexically_normal();
    if (error) Fail(name, doing, "finding where it leads", error);
    return resolved;
}

}  // namespace vellix
