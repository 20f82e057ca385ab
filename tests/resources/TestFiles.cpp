/*
 * Produces test input in layers: a resource container from the format library, and a small ELF
 * file that carries it as a section. The patch functions then overwrite fields at known offsets,
 * and TempFile puts the bytes on disk for a reader that takes a path.
 */
#include "TestFiles.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "resources/ResourceStore.h"
#include "support/Bytes.h"
#include "support/TestPlatform.h"
#include "vx/ids/VellixIDs.h"

namespace vellix::test {

std::vector<std::uint8_t> BuildContainer(const std::vector<TestResource>& resources) {
    std::vector<ResourceEntry> entries;
    for (const TestResource& resource : resources) {
        entries.push_back({resource.type, resource.id, kResourceLanguageEnglishUS, resource.data});
    }
    return vx::formats::WriteContainer(entries);
}

ElfImage BuildElf(std::span<const std::uint8_t> content, std::string_view sectionName) {
    constexpr std::size_t kHeaderSize = 64;
    std::string names(1, '\0');
    names += sectionName;
    names += '\0';
    names += ".shstrtab";
    names += '\0';
    ElfImage image;
    image.contentOffset = kHeaderSize;
    image.namesOffset = image.contentOffset + content.size();
    // Rounds up to a multiple of 8. With 12 bytes of content and the 19 bytes of names for
    // .vxrsrc, 64 + 12 + 19 = 95 becomes 96, and the section's own header lies at 160, after the
    // null header.
    const std::size_t headersOffset = (image.namesOffset + names.size() + 7) / 8 * 8;
    image.sectionHeaderOffset = headersOffset + 64;

    Bytes file;
    file.U8(0x7F).Raw("ELF").U8(2).U8(1).U8(1).Zeros(9);
    file.U16(3).U16(62).U32(1).U64(0).U64(0).U64(headersOffset).U32(0);
    file.U16(kHeaderSize).U16(56).U16(0).U16(64).U16(3).U16(2);
    // The padding is computed after Append and Raw have run, because C++17 evaluates the object
    // expression before the arguments.
    file.Append(content).Raw(names).Zeros(headersOffset - file.Size());
    const auto sectionHeader = [&](std::uint32_t name, std::uint32_t type, std::size_t offset, std::size_t size) {
        file.U32(name).U32(type).U64(0).U64(0).U64(offset).U64(size).U32(0).U32(0).U64(1).U64(0);
    };
    sectionHeader(0, 0, 0, 0);
    sectionHeader(1, 1, image.contentOffset, content.size());
    // The names begin with a zero byte, so the second one starts at 1 + length + 1, which is 9 for
    // .vxrsrc.
    sectionHeader(static_cast<std::uint32_t>(sectionName.size() + 2), 3, image.namesOffset, names.size());
    image.bytes = file.Data();
    return image;
}

// Writes the low byte first. at() throws for an offset outside the bytes, so a patch cannot grow
// the file or miss it unnoticed.
void PatchU16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value) {
    for (std::size_t i = 0; i < 2; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

void PatchU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

void PatchU64(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint64_t value) {
    for (std::size_t i = 0; i < 8; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

TempFile::TempFile(std::span<const std::uint8_t> bytes) {
    fDirectory = vxtest::MakeUniqueFolder("vx-resources-");
    fPath = fDirectory / "Plug-In.so";
    // Closes at the end of the constructor, so the file is complete before Path() can be used.
    std::ofstream out(fPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TempFile::~TempFile() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(fDirectory, ignored);
}

}  // namespace vellix::test
