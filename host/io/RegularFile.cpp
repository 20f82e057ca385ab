#include "io/RegularFile.h"

#include <limits>

namespace vellix {

namespace regular_file {
void RequireName(const std::string& name, const std::string& what) {
    if (name.empty()) throw FileError("no " + what + " named: the name is empty");
}

void RefuseKind(const std::string& name, const std::string& what, const char* kind) {
    throw FileError(name + ": cannot open the " + what + ": it is " + kind + ", not a regular file");
}

void RequireSize(const std::string& name, const std::string& what, std::uint64_t size, std::uint64_t maxSize) {
    if (size > maxSize) {
        throw FileError(name + ": the " + what + " has " + std::to_string(size) + " bytes, more than the " +
                        std::to_string(maxSize) + " it may have");
    }
}
}  // namespace regular_file

std::optional<std::uint64_t> RegularFileSize(const FilePath& file) {
    try {
        return OpenRegularFile(file, std::numeric_limits<std::uint64_t>::max(), "file").Size();
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::string ReadRegularFile(const FilePath& file, std::uint64_t maxSize, const std::string& what,
                            std::size_t zeroPadding) {
    RegularFile opened = OpenRegularFile(file, maxSize, what);
    std::string text(static_cast<std::size_t>(opened.Size()) + zeroPadding, '\0');
    const std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(text.data()),
                                        static_cast<std::size_t>(opened.Size()));
    if (!opened.ReadAt(0, bytes)) {
        throw FileError(file.string() + ": cannot read the " + what + ": it became shorter while it was read");
    }
    std::uint8_t after = 0;
    if (opened.ReadAt(opened.Size(), std::span(&after, 1))) {
        throw FileError(file.string() + ": cannot read the " + what + ": it grew while it was read");
    }
    return text;
}

}  // namespace vellix
