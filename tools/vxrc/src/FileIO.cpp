#include "vxrc/FileIO.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "io/FileReplacement.h"
#include "vxrc/CompileError.h"

namespace vxrc {

namespace {
[[noreturn]] void FailOn(const std::filesystem::path& file, const std::string& what, int error) {
    throw CompileError({file.string(), 0, 0}, what + ": " + std::strerror(error));
}
}  // namespace

std::string ReadTextFile(const std::filesystem::path& file) {
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) {
        throw CompileError({file.string(), 0, 0}, "expected a file, found a directory");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) FailOn(file, "cannot open the file", errno);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) FailOn(file, "cannot read the file", errno);
    return text;
}

std::vector<std::filesystem::path> WriteFileAtomically(const std::filesystem::path& target,
                                                       std::span<const std::uint8_t> bytes) {
    const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return vellix::ReplaceFileContents(target, contents).removedLeftovers;
}

}  // namespace vxrc
