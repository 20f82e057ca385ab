// Resource containers and minimal ELF files built in the tests, with the offsets of the
// fields that the tests break.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "vx/formats/Container.h"

namespace vellix::test {

struct TestResource {
    std::uint32_t type = 0;
    std::uint32_t id = 0;
    std::vector<std::uint8_t> data;
};

// Where a field of directory entry `index` lies in a container.
using Field = vx::formats::ContainerEntryField;
constexpr std::size_t DirectoryField(std::size_t index, Field field) {
    return vx::formats::ContainerEntryFieldOffset(index, field);
}

// The format layer's container of the resources in the given order, in language 0x0409.
std::vector<std::uint8_t> BuildContainer(const std::vector<TestResource>& resources);

// A 64-bit little-endian ELF file with the sections null, `sectionName` (holding
// `content`) and .shstrtab, with the offsets of what the tests break.
struct ElfImage {
    std::vector<std::uint8_t> bytes;
    std::size_t contentOffset = 0;        // of the section's content
    std::size_t sectionHeaderOffset = 0;  // of the section's header
    std::size_t namesOffset = 0;          // of the section name table's content
};
ElfImage BuildElf(std::span<const std::uint8_t> content, std::string_view sectionName = ".vxrsrc");

// ELF header fields.
constexpr std::size_t kElfClassOffset = 4;
constexpr std::size_t kElfDataOffset = 5;
constexpr std::size_t kSectionHeaderEntrySizeOffset = 58;
constexpr std::size_t kSectionCountOffset = 60;
constexpr std::size_t kSectionNamesIndexOffset = 62;
// Section header fields.
constexpr std::size_t kSectionNameField = 0;
constexpr std::size_t kSectionTypeField = 4;
constexpr std::size_t kSectionOffsetField = 24;
constexpr std::size_t kSectionSizeField = 32;

void PatchU16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value);
void PatchU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);
void PatchU64(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint64_t value);

// A file in a directory of its own, removed with the object.
class TempFile {
public:
    explicit TempFile(std::span<const std::uint8_t> bytes);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::filesystem::path& Path() const { return fPath; }

private:
    std::filesystem::path fDirectory;
    std::filesystem::path fPath;
};

}  // namespace vellix::test
