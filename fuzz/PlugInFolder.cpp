#include "PlugInFolder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace vxfuzz {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the built plug-in");
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint64_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    return value;
}

void PutLittle(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value) {
    for (std::size_t i = 0; i < 8; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

// The built library is the build's own 64-bit ELF file, so its headers are trusted.
std::size_t FindSectionHeader(const std::vector<std::uint8_t>& elf, const char* name) {
    const std::size_t headers = Little(elf, 0x28, 8);
    const std::size_t size = Little(elf, 0x3A, 2);
    const std::size_t count = Little(elf, 0x3C, 2);
    const std::size_t names = Little(elf, headers + size * Little(elf, 0x3E, 2) + 0x18, 8);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t header = headers + size * i;
        const std::size_t at = names + Little(elf, header, 4);
        if (at + std::strlen(name) < elf.size() && std::strcmp(reinterpret_cast<const char*>(&elf[at]), name) == 0) {
            return header;
        }
    }
    throw std::runtime_error(std::string("the built plug-in has no section ") + name);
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
    for (auto it = fHandles.rbegin(); it != fHandles.rend(); ++it) dlclose(*it);
}

TemporaryDirectory::TemporaryDirectory(const std::string& name)
    : fPath(fs::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
    fs::remove_all(fPath);
    fs::create_directories(fPath);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code error;
    fs::remove_all(fPath, error);
}

PlugInFolder::PlugInFolder()
    : fPath(fs::temp_directory_path() / ("vellix-fuzz-plugins-" + std::to_string(getpid()))),
      fLibrary(ReadAll(fs::path(VX_PLUGIN_DIR) / "Corvalle.so")),
      fSectionHeader(FindSectionHeader(fLibrary, ".vxrsrc")) {
    fs::remove_all(fPath);
    fs::create_directories(fPath);
    fs::copy_file(fs::path(VX_PLUGIN_DIR) / "Scrivel.so", fPath / "Scrivel.so");
    WriteCorvalle(std::span<const std::uint8_t>());
    fLoaded = std::make_unique<LoadedPlugIns>(fPath);
}

PlugInFolder::~PlugInFolder() {
    fLoaded.reset();
    std::error_code error;
    fs::remove_all(fPath, error);
}

void PlugInFolder::WriteCorvalle(std::span<const std::uint8_t> container) const {
    // The new section follows the file's bytes, 8-aligned; the header points at it.
    std::vector<std::uint8_t> library = fLibrary;
    library.resize((library.size() + 7) / 8 * 8);
    const std::size_t at = library.size();
    library.insert(library.end(), container.begin(), container.end());
    PutLittle(library, fSectionHeader + 0x18, at);
    PutLittle(library, fSectionHeader + 0x20, container.size());
    // A new file each time, so that the system's loader never sees the old one changed.
    const fs::path file = fPath / "Corvalle.so";
    const fs::path written = fPath / ".Corvalle.so.new";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(library.data()), static_cast<std::streamsize>(library.size()));
        if (!out.flush()) throw std::runtime_error(written.string() + ": cannot write the fuzzed plug-in");
    }
    fs::rename(written, file);
}

}  // namespace vxfuzz
