/*
 * Sets up a private plug-in folder, loads both libraries from it once, and then swaps the
 * resources of Corvalle.so for each new input. Every rewrite starts from the built library's bytes
 * held in memory, appends the container and repoints the section header, so earlier inputs leave
 * no trace. The libraries have to be in the folder before they are loaded, and are unloaded before
 * it is removed.
 */
#include "PlugInFolder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "vx/formats/ByteWriter.h"
#include "vx/formats/ElfImage.h"

namespace vxfuzz {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the built plug-in");
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The built library is the build's own ELF file; where the header of its resource
// section keeps the section's offset and size.
vx::formats::ElfSection ResourceSection(const std::vector<std::uint8_t>& library) {
    return vx::formats::ElfImage::InMemory(library, "the built Corvalle.so").Section(".vxrsrc");
}

}  // namespace

LoadedPlugIns::LoadedPlugIns(const fs::path& folder) {
    for (const char* name : {"Scrivel.so", "Corvalle.so"}) {
        void* handle = dlopen((folder / name).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw std::runtime_error(std::string(name) + ": cannot load the plug-in: " + dlerror());
        fHandles.push_back(handle);
    }
}

LoadedPlugIns::~LoadedPlugIns() {
    // Closes in reverse order, so the library opened last goes first.
    for (auto it = fHandles.rbegin(); it != fHandles.rend(); ++it) dlclose(*it);
}

TemporaryDirectory::TemporaryDirectory(const std::string& name)
    : fPath(fs::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(fPath);
    fs::create_directories(fPath);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code error;
    fs::remove_all(fPath, error);
}

// The section is located in fLibrary, so fLibrary must stay declared before fSection.
PlugInFolder::PlugInFolder()
    : fPath(fs::temp_directory_path() / ("vellix-fuzz-plugins-" + std::to_string(getpid()))),
      fLibrary(ReadAll(fs::path(VX_PLUGIN_DIR) / "Corvalle.so")),
      fSection(ResourceSection(fLibrary)) {
    fs::remove_all(fPath);
    fs::create_directories(fPath);
    fs::copy_file(fs::path(VX_PLUGIN_DIR) / "Scrivel.so", fPath / "Scrivel.so");
    // An empty container is enough here, as this first copy only has to be loadable.
    WriteCorvalle(std::span<const std::uint8_t>());
    fLoaded = std::make_unique<LoadedPlugIns>(fPath);
}

PlugInFolder::~PlugInFolder() {
    // Left to the member's own destructor, the unloading would come after the folder's removal.
    fLoaded.reset();
    std::error_code error;
    fs::remove_all(fPath, error);
}

void PlugInFolder::WriteCorvalle(std::span<const std::uint8_t> container) const {
    // The new section follows the file's bytes, 8-aligned; the header points at it.
    vx::formats::ByteWriter fuzzed(fLibrary);
    fuzzed.AlignTo(8);
    // A library of 1003 bytes is padded to 1008, so the section's offset becomes 1008. Appending
    // moves none of the existing bytes, which keeps the header field positions found in the built
    // file valid.
    const std::size_t at = fuzzed.Size();
    fuzzed.Bytes(container);
    fuzzed.PatchU64(static_cast<std::size_t>(fSection.offsetField), at);
    fuzzed.PatchU64(static_cast<std::size_t>(fSection.sizeField), container.size());
    const std::vector<std::uint8_t> library = fuzzed.Take();
    // A new file each time, so that the system's loader never sees the old one changed.
    const fs::path file = fPath / "Corvalle.so";
    const fs::path written = fPath / ".Corvalle.so.new";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(library.data()), static_cast<std::streamsize>(library.size()));
        if (!out.flush()) throw std::runtime_error(written.string() + ": cannot write the fuzzed plug-in");
    }
    // The stream's block has ended, so the new file is closed by now. Both names lie in one
    // folder, which lets the rename replace the old library in a single step.
    fs::rename(written, file);
}

}  // namespace vxfuzz
