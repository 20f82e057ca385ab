/*
 * Lays out a small ELF shared object by hand: file header, resource bytes, section names, padding
 * and four section headers, with no program headers. The offsets are computed before anything is
 * written, because the file header already points at the section headers at the end. The order of
 * the writes must therefore match that arithmetic.
 */
#include "SeedFiles.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "vx/formats/ByteWriter.h"
#include "vx/formats/ElfImage.h"

namespace vellix::fuzz {
namespace {

constexpr std::uint16_t kSharedObject = 3;  // ET_DYN
constexpr std::uint16_t kMachineX86_64 = 62;
using namespace vx::formats;

struct SectionHeader {
    std::uint32_t name = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// The fields follow the ELF64 order and add up to 64 bytes; the reader steps through the table by
// that size.
void WriteSectionHeader(ByteWriter& out, const SectionHeader& section) {
    out.U32(section.name);
    out.U32(section.type);
    out.U64(0);  // flags
    out.U64(0);  // address
    out.U64(section.offset);
    out.U64(section.size);
    out.U32(0);  // link
    out.U32(0);  // info
    out.U64(1);  // alignment
    out.U64(0);  // entry size
}

}  // namespace

std::vector<std::uint8_t> BuildElfFile(std::span<const std::uint8_t> resources) {
    // Offsets of the names in the section name table.
    constexpr std::string_view kNames("\0.vxrsrc\0.bss\0.shstrtab\0", 24);
    constexpr std::uint32_t kResourcesName = 1;
    constexpr std::uint32_t kBssName = 9;
    constexpr std::uint32_t kNamesName = 14;

    const std::uint64_t resourcesOffset = kElfHeaderSize;
    const std::uint64_t namesOffset = resourcesOffset + resources.size();
    // Rounds up to a multiple of 8, just as the AlignTo before the headers does. With 10 resource
    // bytes the names end at 64 + 10 + 24 = 98, and the headers start at 104.
    const std::uint64_t headersOffset = (namesOffset + kNames.size() + 7) / 8 * 8;
    const SectionHeader sections[] = {
        {},
        {kResourcesName, kElfProgramData, resourcesOffset, resources.size()},
        {kBssName, kElfNoFileData, headersOffset, 64},
        {kNamesName, kElfStringTable, namesOffset, kNames.size()},
    };
    // The position of the name table in sections, counting the empty entry that ELF requires at
    // index 0; it changes if the entries are reordered.
    constexpr std::uint16_t kNamesIndex = 3;

    // Magic, 64-bit, little-endian, identification version 1.
    static constexpr std::uint8_t kIdentification[] = {0x7F, 'E', 'L', 'F', 2, 1, 1};
    ByteWriter out;
    out.Bytes(kIdentification);
    out.AlignTo(16);
    out.U16(kSharedObject);
    out.U16(kMachineX86_64);
    out.U32(1);  // version
    out.U64(0);  // entry
    out.U64(0);  // program header offset
    out.U64(headersOffset);
    out.U32(0);  // flags
    out.U16(static_cast<std::uint16_t>(kElfHeaderSize));
    out.U16(0);  // program header size
    out.U16(0);  // program header count
    out.U16(kElfSectionHeaderSize);
    out.U16(static_cast<std::uint16_t>(std::size(sections)));
    out.U16(kNamesIndex);
    out.Bytes(resources);
    out.Raw(kNames);
    out.AlignTo(8);
    for (const SectionHeader& section : sections) WriteSectionHeader(out, section);
    return out.Take();
}

}  // namespace vellix::fuzz
