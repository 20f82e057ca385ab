// Plug-in folders made from the built plug-ins, with Corvalle's resources changed in place:
// the container as the build compiled it, edited, and put back into a copy of the library.
// Needs VX_PLUGIN_DIR and VX_CORVALLE_CONTAINER.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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
#include "vx/formats/Container.h"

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

#ifdef _WIN32
// Puts each resource of the damaged container whose bytes changed into the DLL's resource
// section, through the system's own resource updating. A DLL carries no container, so damage
// to the container's own layout has no counterpart there: the test is skipped with that
// reason (the PE image's own faults have rows of their own).
inline void DamageLibrary(const std::filesystem::path& library, const Damage& damage) {
    Container container{ReadFileBytes(VX_CORVALLE_CONTAINER)};
    const FileBytes original = container.bytes;
    damage(container);
    std::vector<vx::formats::ResourceEntry> before, after;
    try {
        before = vx::formats::ReadContainer(original, "the built container");
        after = vx::formats::ReadContainer(container.bytes, "the damaged container");
    } catch (const vx::formats::FormatError&) {
        [] {
            GTEST_SKIP()
                << "damage to the container's own layout: a DLL carries its resources in a PE resource section";
        }();
        return;
    }
    HANDLE update = BeginUpdateResourceW(library.wstring().c_str(), FALSE);
    if (!update) throw std::runtime_error("cannot update the resources of " + library.string());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (std::equal(after[i].data.begin(), after[i].data.end(), before[i].data.begin(), before[i].data.end()))
            continue;
        UpdateResourceW(update, MAKEINTRESOURCEW(after[i].type), MAKEINTRESOURCEW(after[i].id),
                        static_cast<WORD>(after[i].language), const_cast<std::uint8_t*>(after[i].data.data()),
                        static_cast<DWORD>(after[i].data.size()));
    }
    if (!EndUpdateResourceW(update, FALSE))
        throw std::runtime_error("cannot write the resources of " + library.string());
}
#else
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
#endif

// Where the resource tree of a PE image lies in its file, found through its headers (a
// PE32 image, as the build makes).
struct PeImage {
    FileBytes bytes;

    std::size_t ResourceDirectoryField() const { return U32At(bytes, 0x3C) + 24 + 96 + 16; }
    std::size_t FileOffset(std::uint32_t rva) const {
        const std::size_t pe = U32At(bytes, 0x3C);
        const std::size_t sections = bytes[pe + 6] | bytes[pe + 7] << 8;
        const std::size_t table = pe + 24 + (bytes[pe + 20] | bytes[pe + 21] << 8);
        for (std::size_t i = 0; i < sections; ++i) {
            const std::size_t header = table + 40 * i;
            const std::uint32_t address = U32At(bytes, header + 12);
            if (rva >= address && rva - address < U32At(bytes, header + 16)) {
                return U32At(bytes, header + 20) + (rva - address);
            }
        }
        throw std::logic_error("no section holds the address");
    }
    std::size_t Root() const { return FileOffset(U32At(bytes, ResourceDirectoryField())); }
    // The offset field of the first entry of the directory at `directory`.
    std::size_t FirstEntryTarget(std::size_t directory) const { return directory + 16 + 4; }
    // The data entry of the first resource: the first type, its first ID, its first language.
    std::size_t FirstDataEntry() const {
        const std::size_t root = Root();
        const std::size_t type = root + (U32At(bytes, FirstEntryTarget(root)) & 0x7FFFFFFFu);
        const std::size_t id = root + (U32At(bytes, FirstEntryTarget(type)) & 0x7FFFFFFFu);
        return root + U32At(bytes, FirstEntryTarget(id));
    }
};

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
