// The least a save of a file can do, for the benchmarks to divide a story's save by: the
// bytes written to a new file beside it, flushed to disk, renamed over the file, and the
// folder flushed, with the system calls alone.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "io/FileDescriptor.h"

namespace bench {

inline std::runtime_error FileFault(const std::filesystem::path& file, const char* what) {
    return std::runtime_error(file.string() + ": " + what + ": " + std::strerror(errno));
}

inline void SaveRaw(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path temporary = file.string() + ".raw~";
    {
        vellix::FileDescriptor written(open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
        if (!written.IsOpen()) throw FileFault(temporary, "cannot create");
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t count = write(written.Get(), bytes.data() + done, bytes.size() - done);
            if (count < 0) throw FileFault(temporary, "cannot write");
            done += static_cast<std::size_t>(count);
        }
        if (fsync(written.Get()) != 0) throw FileFault(temporary, "cannot flush");
        if (written.Close()) throw FileFault(temporary, "cannot close");
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) throw FileFault(file, "cannot rename");
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const vellix::FileDescriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (!directory.IsOpen() || fsync(directory.Get()) != 0) throw FileFault(folder, "cannot flush");
}

}  // namespace bench
