// A 64-bit little-endian ELF file read through its own headers, from the file rather than
// a loaded image, so that sections that are never loaded can be read too. The file is
// opened once by whoever makes the image and read one range at a time; every offset and
// size is checked against the file before it is read, and a fault throws FormatError
// naming the file, the offset and what was expected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::formats {

inline constexpr std::size_t kElfHeaderSize = 64;
inline constexpr std::size_t kElfSectionHeaderSize = 64;
inline constexpr std::size_t kElfProgramHeaderSize = 56;

// Section types (sh_type) and segment types (p_type) that the readers tell apart.
inline constexpr std::uint32_t kElfProgramData = 1;      // SHT_PROGBITS
inline constexpr std::uint32_t kElfStringTable = 3;      // SHT_STRTAB
inline constexpr std::uint32_t kElfNoFileData = 8;       // SHT_NOBITS
inline constexpr std::uint32_t kElfDynamicSymbols = 11;  // SHT_DYNSYM
inline constexpr std::uint32_t kElfLoadSegment = 1;      // PT_LOAD

// The fields of the ELF header that the readers use, and where the ones that messages
// point at lie in the file.
struct ElfHeader {
    std::uint16_t type = 0;
    std::uint16_t machine = 0;
    std::uint64_t programHeaderOffset = 0;
    std::uint64_t sectionHeaderOffset = 0;
    std::uint16_t programHeaderSize = 0;
    std::uint16_t programHeaderCount = 0;
    std::uint16_t sectionHeaderSize = 0;
    std::uint16_t sectionHeaderCount = 0;
    std::uint16_t sectionNamesIndex = 0;

    std::size_t machineField = 0;
    std::size_t sectionHeaderOffsetField = 0;
    std::size_t sectionHeaderSizeField = 0;
    std::size_t sectionNamesIndexField = 0;
};

struct ElfSection {
    std::string name;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;  // of its bytes in the file
    std::uint64_t size = 0;
    std::uint32_t link = 0;       // index of a related section, such as a symbol table's names
    std::uint64_t entrySize = 0;  // of each entry, for a section that holds a table
    // Where its section header, and the header's offset and size fields, lie in the file.
    std::uint64_t headerOffset = 0;
    std::uint64_t offsetField = 0;
    std::uint64_t sizeField = 0;
};

struct ElfSegment {
    std::uint32_t type = 0;
    std::uint64_t offset = 0;  // of its bytes in the file
    std::uint64_t fileSize = 0;
    std::uint64_t headerOffset = 0;  // of its program header in the file
};

// Reads `into.size()` bytes at `offset`, a range already checked against the file; false
// when the bytes cannot be read.
using RangeReader = std::function<bool(std::uint64_t offset, std::span<std::uint8_t> into)>;

class ElfImage {
public:
    // Reads and checks the identification and the header of the file of `size` bytes that
    // `name` names in messages.
    ElfImage(std::string name, std::uint64_t size, RangeReader readRange);
    // The image of a whole file held in memory, which must outlive the image.
    static ElfImage InMemory(std::span<const std::uint8_t> file, std::string name);
    // Throws "NAME, offset 0: expected an ELF header of 64 bytes, the file has N" for a file
    // too short to hold a header, before anything of it is read.
    static void ExpectRoomForHeader(const std::string& name, std::uint64_t size);

    const std::string& Name() const { return fName; }
    std::uint64_t Size() const { return fSize; }
    const ElfHeader& Header() const { return fHeader; }

    // Every program header, in file order; none when the file has none.
    std::vector<ElfSegment> Segments() const;
    // Every section with its name; throws when the file has no section headers.
    std::vector<ElfSection> Sections() const;
    // The section named `name`; throws when there is none.
    ElfSection Section(std::string_view name) const;
    // The bytes of a section; throws for one that holds none in the file.
    std::vector<std::uint8_t> SectionBytes(const ElfSection& section) const;

    // `size` bytes at `offset`, which must lie inside the file; `what` names them.
    std::vector<std::uint8_t> Read(std::uint64_t offset, std::uint64_t size, const std::string& what) const;
    [[noreturn]] void Fail(std::uint64_t offset, const std::string& message) const;

private:
    void ReadHeader();

    std::string fName;
    std::uint64_t fSize = 0;
    RangeReader fReadRange;
    ElfHeader fHeader;
};

}  // namespace vx::formats
