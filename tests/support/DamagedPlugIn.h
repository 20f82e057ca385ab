// Plug-in folders made from the built plug-ins, with Corvalle's resources changed in place:
// the container as the build compiled it, edited, and put back into a copy of the library.
// Needs VX_PLUGIN_DIR and VX_CORVALLE_CONTAINER.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestPlatform.h"

namespace vxtest {

using FileBytes = std::vector<std::uint8_t>;

inline FileBytes ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return FileBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::filesystem::path& file, const FileBytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::uint32_t U32At(const FileBytes& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

inline void PutU32At(FileBytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The container as the build compiled it, with the places of its directory entries.
struct Container {
    FileBytes bytes;
    std::size_t EntryAt(std::uint32_t type, std::uint32_t id) const {
        for (std::uint32_t i = 0; i < U32At(bytes, 8); ++i) {
            const std::size_t entry = 12 + 20 * static_cast<std::size_t>(i);
            if (U32At(bytes, entry) == type && U32At(bytes, entry + 4) == id) return entry;
        }
        throw std::logic_error("no such resource");
    }
    std::size_t DataOf(std::uint32_t type, std::uint32_t id) const { return U32At(bytes, EntryAt(type, id) + 12); }
    std::size_t SizeOf(std::uint32_t type, std::uint32_t id) const { return U32At(bytes, EntryAt(type, id) + 16); }
    // Where `pattern` first stands in the data of a resource.
    std::size_t Find(std::uint32_t type, std::uint32_t id, const FileBytes& pattern) const {
        const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(DataOf(type, id));
        const auto last = first + static_cast<std::ptrdiff_t>(SizeOf(type, id));
        const auto found = std::search(first, last, pattern.begin(), pattern.end());
        if (found == last) throw std::logic_error("no such bytes in the resource");
        return static_cast<std::size_t>(found - bytes.begin());
    }
};

using Damage = std::function<void(Container&)>;

// Puts the damaged container into the library file, in place of its own.
inline void DamageLibrary(const std::filesystem::path& library, const Damage& damage) {
    Container container{ReadFileBytes(VX_CORVALLE_CONTAINER)};
    damage(container);
    const std::filesystem::path damaged = library.string() + ".vxrsrc";
    WriteFileBytes(damaged, container.bytes);
    const std::string command =
        "objcopy --update-section .vxrsrc='" + damaged.string() + "' '" + library.string() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    std::filesystem::remove(damaged);
}

// Copies Scrivel.so and Corvalle.so into `folder`; Corvalle's resources damaged, if given.
inline void CopyPlugIns(const std::filesystem::path& folder, const Damage& damage = {}) {
    std::filesystem::create_directories(folder);
    for (const std::string& name : {vxtest::LibraryFile("Scrivel"), vxtest::LibraryFile("Corvalle")}) {
        std::filesystem::copy_file(std::filesystem::path(VX_PLUGIN_DIR) / name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    if (damage) DamageLibrary(folder / vxtest::LibraryFile("Corvalle"), damage);
}

}  // namespace vxtest
