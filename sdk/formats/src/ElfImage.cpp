#include "vx/formats/ElfImage.h"

#include <algorithm>
#include <array>
#include <utility>

#include "vx/formats/ByteReader.h"

namespace vx::formats {
namespace {

constexpr std::array<std::uint8_t, 4> kElfMagic = {0x7F, 'E', 'L', 'F'};
// Magic, class, data encoding, version, system ABI and padding, before the header's fields.
constexpr std::size_t kElfIdentificationSize = 16;
constexpr std::uint8_t kElfClass64 = 2;
constexpr std::uint8_t kElfLittleEndian = 1;

std::string HeaderRoom(std::uint64_t size) {
    return "expected an ELF header of " + std::to_string(kElfHeaderSize) + " bytes, the file has " +
           std::to_string(size);
}

// Holds the name's offset until the name can be looked up: the name table is itself a section, so
// its header has to be read first.
struct SectionHeader {
    ElfSection section;
    std::uint32_t nameOffset = 0;
};

SectionHeader ReadSectionHeader(ByteReader& reader) {
    SectionHeader header;
    header.section.headerOffset = reader.Offset();
    header.nameOffset = reader.U32("the section name");
    header.section.type = reader.U32("the section type");
    reader.U64("the section flags");
    reader.U64("the section address");
    header.section.offsetField = reader.Offset();
    header.section.offset = reader.U64("the section offset");
    header.section.sizeField = reader.Offset();
    header.section.size = reader.U64("the section size");
    header.section.link = reader.U32("the section link");
    reader.U32("the section info");
    reader.U64("the section alignment");
    header.section.entrySize = reader.U64("the section entry size");
    return header;
}

// In 64-bit ELF the flags come straight after the type, unlike in the 32-bit layout. The memory
// size and alignment at the end stay unread, which is harmless because Segments gives each header
// a reader of its own.
ElfSegment ReadProgramHeader(ByteReader& reader) {
    ElfSegment segment;
    segment.headerOffset = reader.Offset();
    segment.type = reader.U32("the segment type");
    reader.U32("the segment flags");
    segment.offset = reader.U64("the segment offset");
    reader.U64("the segment's address");
    reader.U64("the segment's physical address");
    segment.fileSize = reader.U64("the segment size");
    return segment;
}

}  // namespace

// The header is read here, so an image that exists has passed the header checks. The members must
// be set first, because ReadHeader uses all three.
ElfImage::ElfImage(std::string name, std::uint64_t size, RangeReader readRange)
    : fName(std::move(name)), fSize(size), fReadRange(std::move(readRange)) {
    ReadHeader();
}

ElfImage ElfImage::InMemory(std::span<const std::uint8_t> file, std::string name) {
    // Captures the span, not the bytes, so the memory must outlive the image. No bounds check is
    // needed here, as Read makes one before calling.
    return ElfImage(std::move(name), file.size(), [file](std::uint64_t offset, std::span<std::uint8_t> into) {
        const auto range = file.subspan(static_cast<std::size_t>(offset), into.size());
        std::copy(range.begin(), range.end(), into.begin());
        return true;
    });
}

// Needs only the size, so a caller can test it before fetching any bytes.
void ElfImage::ExpectRoomForHeader(const std::string& name, std::uint64_t size) {
    if (size < kElfHeaderSize) FailAt(name, 0, HeaderRoom(size));
}

void ElfImage::ReadHeader() {
    // Asks for no more than the file has, so that a short file of another kind is reported as not
    // being ELF rather than as truncated.
    const auto bytes = Read(0, std::min<std::uint64_t>(fSize, kElfHeaderSize), "the ELF header");
    // The length test comes first because std::equal would read four bytes regardless.
    if (bytes.size() < kElfMagic.size() || !std::equal(kElfMagic.begin(), kElfMagic.end(), bytes.begin())) {
        Fail(0, "not an ELF file: expected the bytes 7F 45 4C 46");
    }
    ByteReader reader(bytes, fName);
    reader.Bytes(kElfMagic.size(), "the ELF magic");
    const std::size_t classField = reader.Offset();
    const std::uint8_t elfClass = reader.U8("the ELF class");
    if (elfClass != kElfClass64) {
        Fail(classField, "expected a 64-bit ELF file (class " + std::to_string(kElfClass64) + "), found class " +
                             std::to_string(elfClass));
    }
    const std::size_t dataField = reader.Offset();
    const std::uint8_t data = reader.U8("the ELF data encoding");
    if (data != kElfLittleEndian) {
        Fail(dataField, "expected a little-endian ELF file (data encoding " + std::to_string(kElfLittleEndian) +
                            "), found " + std::to_string(data));
    }
    // Checked only once the file has shown itself to be 64-bit little-endian ELF. A file of 6 to
    // 63 bytes with a good start fails here; one cut off before the data encoding has already
    // failed in the reader.
    if (bytes.size() < kElfHeaderSize) Fail(0, "truncated: " + HeaderRoom(fSize));
    // Six bytes have been read by now, so 10 of the 16 are skipped.
    reader.Bytes(kElfIdentificationSize - reader.Offset(), "the rest of the identification");
    fHeader.type = reader.U16("the file type");
    fHeader.machineField = reader.Offset();
    fHeader.machine = reader.U16("the machine");
    reader.U32("the file version");
    reader.U64("the entry address");
    fHeader.programHeaderOffset = reader.U64("the program header offset");
    fHeader.sectionHeaderOffsetField = reader.Offset();
    fHeader.sectionHeaderOffset = reader.U64("the section header offset");
    reader.U32("the flags");
    reader.U16("the header size");
    fHeader.programHeaderSize = reader.U16("the program header size");
    fHeader.programHeaderCount = reader.U16("the program header count");
    fHeader.sectionHeaderSizeField = reader.Offset();
    fHeader.sectionHeaderSize = reader.U16("the section header size");
    fHeader.sectionHeaderCount = reader.U16("the section header count");
    fHeader.sectionNamesIndexField = reader.Offset();
    fHeader.sectionNamesIndex = reader.U16("the index of the section name table");
}

std::vector<ElfSegment> ElfImage::Segments() const {
    const std::uint64_t at = fHeader.programHeaderOffset;
    const std::uint16_t count = fHeader.programHeaderCount;
    const std::uint16_t entrySize = fHeader.programHeaderSize;
    // A file without program headers is valid and gives an empty list; its offset is then not
    // looked at.
    if (count == 0) return {};
    // The entry size comes from the file and may exceed the known layout, but not fall short of
    // it. Two 16-bit factors cannot overflow the 64-bit product, and the test of `at` guards the
    // subtraction.
    if (entrySize < kElfProgramHeaderSize || at > fSize || std::uint64_t{entrySize} * count > fSize - at) {
        Fail(at, "expected " + std::to_string(count) + " program headers of " + std::to_string(entrySize) +
                     " bytes inside the file of " + std::to_string(fSize) + " bytes");
    }
    const auto table = Read(at, std::uint64_t{entrySize} * count, "the program headers");
    std::vector<ElfSegment> segments;
    for (std::size_t i = 0; i < count; ++i) {
        // Steps by the file's own entry size and ignores bytes past the known fields. With a table
        // at 64 and entries of 56 bytes, entry 2 starts at 64 + 112 = 176, which is also the base
        // for its messages.
        ByteReader reader(std::span<const std::uint8_t>(table).subspan(i * entrySize, entrySize), fName,
                          static_cast<std::size_t>(at) + i * entrySize);
        segments.push_back(ReadProgramHeader(reader));
    }
    return segments;
}

std::vector<ElfSection> ElfImage::Sections() const {
    const std::uint64_t at = fHeader.sectionHeaderOffset;
    const std::uint16_t count = fHeader.sectionHeaderCount;
    const std::uint16_t entrySize = fHeader.sectionHeaderSize;
    // Unlike Segments, this treats a missing table as a failure.
    if (at == 0 || count == 0) Fail(fHeader.sectionHeaderOffsetField, "the file has no section headers");
    if (entrySize < kElfSectionHeaderSize) {
        Fail(fHeader.sectionHeaderSizeField, "expected section headers of at least " +
                                                 std::to_string(kElfSectionHeaderSize) + " bytes, found " +
                                                 std::to_string(entrySize));
    }
    // The index selects an element of `headers` below, so it has to be in range before that.
    if (fHeader.sectionNamesIndex >= count) {
        Fail(fHeader.sectionNamesIndexField, "the section name table index " +
                                                 std::to_string(fHeader.sectionNamesIndex) + " is not below the " +
                                                 std::to_string(count) + " sections");
    }
    const auto table =
        Read(at, std::uint64_t{count} * entrySize,
             "a table of " + std::to_string(count) + " section headers of " + std::to_string(entrySize) + " bytes");
    std::vector<SectionHeader> headers;
    for (std::size_t i = 0; i < count; ++i) {
        ByteReader reader(std::span<const std::uint8_t>(table).subspan(i * entrySize, kElfSectionHeaderSize), fName,
                          static_cast<std::size_t>(at) + i * entrySize);
        headers.push_back(ReadSectionHeader(reader));
    }

    const ElfSection& namesSection = headers[fHeader.sectionNamesIndex].section;
    const auto names = Read(namesSection.offset, namesSection.size, "the section name table");
    std::vector<ElfSection> sections;
    for (SectionHeader& header : headers) {
        // An offset equal to the table's size fails too, since no byte is left there. This also
        // covers an empty table.
        if (header.nameOffset >= names.size()) {
            Fail(namesSection.offset, "expected a section name at offset " + std::to_string(header.nameOffset) +
                                          " of the section name table of " + std::to_string(names.size()) + " bytes");
        }
        // Names are found by offset, not by splitting the table, because they may share a tail:
        // with \".rela.text\" at offset 1, \".text\" can be stored as offset 6. The reader ends
        // with the table, so a name lacking its zero byte fails.
        ByteReader nameReader(std::span<const std::uint8_t>(names).subspan(header.nameOffset), fName,
                              static_cast<std::size_t>(namesSection.offset) + header.nameOffset);
        header.section.name = nameReader.CString("a section name");
        sections.push_back(std::move(header.section));
    }
    return sections;
}

ElfSection ElfImage::Section(std::string_view name) const {
    std::vector<ElfSection> sections = Sections();
    const auto found =
        std::find_if(sections.begin(), sections.end(), [&](const ElfSection& s) { return s.name == name; });
    // If several sections have the name, the first in table order is returned. Each call reads the
    // whole table again, so a caller after several names does better with Sections.
    if (found == sections.end()) Fail(fHeader.sectionHeaderOffset, "no section named " + std::string(name));
    return std::move(*found);
}

std::vector<std::uint8_t> ElfImage::SectionBytes(const ElfSection& section) const {
    // Such a section has a size in memory only; reading at its offset would return bytes that
    // belong to something else.
    if (section.type == kElfNoFileData) Fail(section.offset, "section " + section.name + " holds no bytes in the file");
    return Read(section.offset, section.size, "the bytes of section " + section.name);
}

std::vector<std::uint8_t> ElfImage::Read(std::uint64_t offset, std::uint64_t size, const std::string& what) const {
    // Must precede the allocation, so that a size taken from a header cannot ask for more memory
    // than the file is long.
    ExpectInsideFile(fName, fSize, offset, size, what);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!fReadRange(offset, bytes)) Fail(offset, "could not read " + what);
    return bytes;
}

void ElfImage::Fail(std::uint64_t offset, const std::string& message) const { FailAt(fName, offset, message); }

}  // namespace vx::formats
