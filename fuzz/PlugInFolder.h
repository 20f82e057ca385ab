// A plug-in folder in a temporary directory for the fuzz targets that run Vellix whole:
// the built Scrivel.so, and Corvalle.so with the resource container of the input in place
// of its own. The container goes into a copy of the built library as the new bytes of its
// .vxrsrc section, which the system's loader never maps, so the library still loads and
// runs and only its resources are fuzzed; the folder keeps both libraries loaded, and each
// session reads only the resources anew.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "vx/formats/ElfImage.h"

namespace vxfuzz {

// Keeps Scrivel.so and Corvalle.so of a folder loaded while it lasts, so that each session's
// loader finds them loaded already: a library loaded afresh for every input would add its
// code to the fuzzer's coverage map, and its loading's memory, each time without end.
class LoadedPlugIns {
public:
    explicit LoadedPlugIns(const std::filesystem::path& folder);
    ~LoadedPlugIns();
    LoadedPlugIns(const LoadedPlugIns&) = delete;
    LoadedPlugIns& operator=(const LoadedPlugIns&) = delete;

private:
    std::vector<void*> fHandles;
};

class PlugInFolder {
public:
    PlugInFolder();
    ~PlugInFolder();
    PlugInFolder(const PlugInFolder&) = delete;
    PlugInFolder& operator=(const PlugInFolder&) = delete;

    const std::filesystem::path& Path() const { return fPath; }
    // Rewrites Corvalle.so with `container` as its resources.
    void WriteCorvalle(std::span<const std::uint8_t> container) const;

private:
    std::filesystem::path fPath;
    std::vector<std::uint8_t> fLibrary;  // the built Corvalle.so
    vx::formats::ElfSection fSection;    // its .vxrsrc section
    std::unique_ptr<LoadedPlugIns> fLoaded;
};

// A directory of its own under the temporary directory, removed with the object.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const std::string& name);
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& Path() const { return fPath; }

private:
    std::filesystem::path fPath;
};

}  // namespace vxfuzz
