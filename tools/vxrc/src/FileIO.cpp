#include "vxrc/FileIO.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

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

void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = target;
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) FailOn(target, "cannot create " + temporary.string(), errno);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            const int error = errno;
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            FailOn(target, "cannot write " + temporary.string(), error);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw CompileError({target.string(), 0, 0}, "cannot replace the file: " + error.message());
    }
}

}  // namespace vxrc
