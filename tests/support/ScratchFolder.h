// A folder for one test's files: emptied when made, removed with everything in it at the end.
#pragma once

#include <filesystem>

namespace vxtest {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::filesystem::path& path) : fPath(path) {
        std::filesystem::remove_all(fPath);
        std::filesystem::create_directories(fPath);
    }
    ~ScratchFolder() { std::filesystem::remove_all(fPath); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return fPath; }

private:
    std::filesystem::path fPath;
};

}  // namespace vxtest
