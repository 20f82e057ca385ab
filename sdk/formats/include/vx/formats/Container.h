// The container that holds a plug-in's resources, whatever file carries it: the 4 bytes
// "VXRS", a 32-bit format version, a 32-bit count, that many directory entries (type, ID,
// language, offset from the container's start, size), sorted by type, ID and language,
// then the data of each resource at a 4-byte aligned offset with zero bytes between. All
// little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "vx/formats/FormatError.h"
#include "vx/formats/ResourceEntry.h"

namespace vx::formats {

inline constexpr std::array<std::uint8_t, 4> kContainerMagic = {'V', 'X', 'R', 'S'};
inline constexpr std::uint32_t kContainerVersion = 1;
// Magic, version, count.
inline constexpr std::size_t kContainerHeaderSize = 12;
inline constexpr std::size_t kContainerEntrySize = 20;
inline constexpr std::size_t kContainerDataAlignment = 4;

// The fields of a directory entry, each 32 bits, at these offsets within the entry.
enum class ContainerEntryField : std::size_t { kType = 0, kID = 4, kLanguage = 8, kOffset = 12, kSize = 16 };

// Where a field of directory entry `index` lies in the container.
constexpr std::size_t ContainerEntryFieldOffset(std::size_t index, ContainerEntryField field) {
    return kContainerHeaderSize + index * kContainerEntrySize + static_cast<std::size_t>(field);
}

// The entries of the container; their data spans point into `container`. `name` names the
// container in messages, e.g. "section .vxrsrc of /x/Corvalle.so". Every offset and size
// is checked; the entries must be in language 0x0409, sorted, and their data must lie
// after the directory, aligned, and share no byte.
std::vector<ResourceEntry> ReadContainer(std::span<const std::uint8_t> container, const std::string& name);

// A container that would not fit the 32-bit offsets: `entryIndex` is the first entry
// whose data would reach past them.
class ContainerTooLarge : public FormatError {
public:
    explicit ContainerTooLarge(std::size_t entryIndex);
    std::size_t entryIndex;
};

// The container of `entries`, in the order given (a reader wants them sorted by type, ID
// and language). Throws ContainerTooLarge.
std::vector<std::uint8_t> WriteContainer(std::span<const ResourceEntry> entries);

}  // namespace vx::formats
