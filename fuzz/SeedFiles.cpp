#include "SeedFiles.h"

#include <iterator>
#include <string_view>
#include <utility>

namespace vellix::fuzz {
namespace {

class Writer {
public:
    void U16(std::uint16_t value) { Put(value, 2); }
    void U32(std::uint32_t value) { Put(value, 4); }
    void U64(std::uint64_t value) { Put(value, 8); }
    void Bytes(std::span<const std::uint8_t> bytes) { fBytes.insert(fBytes.end(), bytes.begin(), bytes.end()); }
    void Text(std::string_view text) { fBytes.insert(fBytes.end(), text.begin(), text.end()); }
    void Align(std::size_t alignment) { fBytes.resize((fBytes.size() + alignment - 1) / alignment * alignment); }
    std::size_t Size() const { return fBytes.size(); }
    std::vector<std::uint8_t> Take() { return std::move(fBytes); }

private:
    void Put(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) fBytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    std::vector<std::uint8_t> fBytes;
};

constexpr std::uint16_t kSharedObject = 3;  // ET_DYN
constexpr std::uint16_t kMachineX86_64 = 62;
constexpr std::uint32_t kProgramData = 1;  // SHT_PROGBITS
constexpr std::uint32_t kStringTable = 3;  // SHT_STRTAB
constexpr std::uint32_t kNoFileData = 8;   // SHT_NOBITS
constexpr std::uint16_t kSectionHeaderSize = 64;

struct SectionHeader {
    std::uint32_t name = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

void WriteSectionHeader(Writer& out, const SectionHeader& section) {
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
    constexpr std::uint64_t kElfHeaderSize = 64;

    const std::uint64_t resourcesOffset = kElfHeaderSize;
    const std::uint64_t namesOffset = resourcesOffset + resources.size();
    const std::uint64_t headersOffset = (namesOffset + kNames.size() + 7) / 8 * 8;
    const SectionHeader sections[] = {
        {},
        {kResourcesName, kProgramData, resourcesOffset, resources.size()},
        {kBssName, kNoFileData, headersOffset, 64},
        {kNamesName, kStringTable, namesOffset, kNames.size()},
    };
    constexpr std::uint16_t kNamesIndex = 3;

    // Magic, 64-bit, little-endian, identification version 1.
    static constexpr std::uint8_t kIdentification[] = {0x7F, 'E', 'L', 'F', 2, 1, 1};
    Writer out;
    out.Bytes(kIdentification);
    out.Align(16);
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
    out.U16(kSectionHeaderSize);
    out.U16(static_cast<std::uint16_t>(std::size(sections)));
    out.U16(kNamesIndex);
    out.Bytes(resources);
    out.Text(kNames);
    out.Align(8);
    for (const SectionHeader& section : sections) WriteSectionHeader(out, section);
    return out.Take();
}

}  // namespace vellix::fuzz
