// A PE image (a Windows DLL or program) read from the bytes of its file: the headers and
// the section table, which map the image's addresses to file offsets, and the resource
// directory that the data directories name, with its tree of type, ID and language down
// to each resource's data. Every offset and size is checked against the file before it is
// read; a fault throws FormatError naming the file, the offset and what was expected.
// Portable code: any system can read a Windows plug-in's resources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "vx/formats/ByteReader.h"
#include "vx/formats/ResourceEntry.h"

namespace vx::formats {

struct PeSection {
    std::string name;  // up to 8 characters
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawSize = 0;    // of its data in the file
    std::uint32_t rawOffset = 0;  // of its data in the file
    std::size_t headerOffset = 0;
};

// An entry of the data directories: an address in the image and a size, and where the
// entry lies in the file.
struct PeDataDirectory {
    std::uint32_t address = 0;
    std::uint32_t size = 0;
    std::size_t field = 0;
};

class PeImage {
public:
    // Reads and checks the headers and the section table of `file`, which must outlive
    // the image; `name` names it in messages.
    PeImage(std::span<const std::uint8_t> file, std::string name);
    // True when the bytes begin as a PE image does ("MZ").
    static bool Recognizes(std::span<const std::uint8_t> start);

    const std::string& Name() const { return fName; }
    const std::vector<PeSection>& Sections() const { return fSections; }

    // Every resource, sorted by type, ID and language; the data spans point into the file.
    // Resources are numbered and in language 0x0409, as plug-ins store them.
    std::vector<ResourceEntry> Resources() const;
    // The data directory of the imports; its address is 0 when the image imports nothing.
    const PeDataDirectory& ImportDirectory() const { return fImportDirectory; }
    // PE32+: the image's addresses in its tables are 64 bits wide.
    bool IsWide() const { return fWide; }

    // The file offset of `size` bytes at address `address`, which must lie in one
    // section's file data; `from` is the offset of the field that named the address.
    std::size_t FileOffset(std::uint64_t address, std::uint64_t size, std::size_t from, const std::string& what) const;
    // A reader of `size` bytes at `offset`, which must lie inside the file.
    ByteReader At(std::size_t offset, std::size_t size, const std::string& what) const;
    // A reader from address `address` to the end of its section's file data.
    ByteReader FromAddress(std::uint64_t address, std::size_t from, const std::string& what) const;
    [[noreturn]] void Fail(std::size_t offset, const std::string& message) const;

private:
    void ReadHeaders();
    void ReadOptionalHeader(std::size_t offset, std::uint16_t size);
    // The section whose addresses hold `address`, or null.
    const PeSection* SectionAt(std::uint64_t address) const;

    std::span<const std::uint8_t> fFile;
    std::string fName;
    std::vector<PeSection> fSections;
    std::uint32_t fDirectoryCount = 0;
    std::size_t fDirectoryCountField = 0;
    bool fWide = false;
    PeDataDirectory fImportDirectory;
    PeDataDirectory fResourceDirectory;
};

}  // namespace vx::formats
