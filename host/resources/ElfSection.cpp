/*
 * Finds a section by name and returns its bytes. Both ReadElfSection overloads wrap their source,
 * a stream or a span, in an ElfFile, and ReadSection then does the same work for either. It goes
 * from the ELF header to the section header table, from there to the section name table, and last
 * to the section whose name matches. Each step takes its offsets from the step before, and
 * ElfFile::Read checks them against the file size before a byte is fetched.
 */
#include "resources/ElfSection.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "resources/ResourceStore.h"
#include "vx/formats/ByteReader.h"

namespace vellix {

using vx::formats::ByteReader;
namespace {

constexpr std::size_t kElfHeaderSize = 64;
constexpr std::size_t kSectionHeaderSize = 64;
constexpr std::uint8_t kElfClass64 = 2;
constexpr std::uint8_t kElfDataLittleEndian = 1;
constexpr std::uint32_t kSectionWithoutFileData = 8;  // SHT_NOBITS

// Reads `into.size()` bytes at `offset`, a range already checked against the file; false
// when the bytes cannot be read.
using RangeReader = std::function<bool(std::uint64_t offset, std::span<std::uint8_t> into)>;

// The file, read one checked range at a time, from disk or from memory.
class ElfFile {
public:
    ElfFile(std::string name, std::uint64_t size, RangeReader readRange)
        : fName(std::move(name)), fSize(size), fReadRange(std::move(readRange)) {}

    const std::string& Name() const { return fName; }
    std::uint64_t Size() const { return fSize; }

    // Offsets in messages count from the start of the file. It never returns, so callers need no
    // code after it.
    [[noreturn]] void Fail(std::uint64_t offset, const std::string& message) const {
        throw ResourceError(fName + ", offset " + std::to_string(offset) + ": " + message);
    }

    std::vector<std::uint8_t> Read(std::uint64_t offset, std::uint64_t size, const std::string& what) {
        // The offset is tested first so that the subtraction cannot wrap; adding offset and size
        // instead could overflow. In a file of 1000 bytes, 200 bytes at 900 fail because just 100
        // remain, while 0 bytes at 1000 pass.
        if (offset > fSize || size > fSize - offset) {
            Fail(offset, "expected " + what + " (" + std::to_string(size) + " bytes) inside the file of " +
                             std::to_string(fSize) + " bytes");
        }
        // Allocated after the check, so a false size cannot ask for more memory than the file is
        // long.
        std::vector<std::uint8_t> bytes(size);
        if (!fReadRange(offset, bytes)) Fail(offset, "could not read " + what);
        return bytes;
    }

private:
    std::string fName;
    std::uint64_t fSize = 0;
    RangeReader fReadRange;
};

// Joins two 32-bit halves, the low one stored first: 0x40 then 1 gives 0x100000040. The low half
// has its own statement because the operands of | may be evaluated in either order.
std::uint64_t U64(ByteReader& reader, std::string_view what) {
    const std::uint32_t low = reader.U32(what);
    return std::uint64_t{reader.U32(what)} << 32 | low;
}

struct SectionHeaders {
    std::uint64_t offset = 0;
    std::uint16_t entrySize = 0;
    std::uint16_t count = 0;
    std::uint16_t namesIndex = 0;
};

// Checks the header and returns what is needed to find the section headers. On return the table
// has an offset and at least one entry, entries are at least 64 bytes, and namesIndex is below
// count.
SectionHeaders ReadElfHeader(ElfFile& file) {
    // Takes what a short file has, so that a file of another kind is reported as not ELF rather
    // than as truncated.
    const auto header = file.Read(0, std::min<std::uint64_t>(file.Size(), kElfHeaderSize), "the ELF header");
    static constexpr std::uint8_t kMagic[] = {0x7F, 'E', 'L', 'F'};
    if (header.size() < 4 || !std::equal(std::begin(kMagic), std::end(kMagic), header.begin())) {
        file.Fail(0, "not an ELF file: expected the bytes 7F 45 4C 46");
    }
    ByteReader reader(header, file.Name());
    reader.Bytes(4, "the ELF magic");
    const std::uint8_t elfClass = reader.U8("the ELF class");
    if (elfClass != kElfClass64) {
        reader.FailAt(4, "expected a 64-bit ELF file (class 2), found class " + std::to_string(elfClass));
    }
    const std::uint8_t data = reader.U8("the ELF data encoding");
    if (data != kElfDataLittleEndian) {
        reader.FailAt(5, "expected a little-endian ELF file (data encoding 1), found " + std::to_string(data));
    }
    // Tested after the magic, class and encoding: a 20-byte file that starts as a proper ELF file
    // gets this message.
    if (header.size() < kElfHeaderSize) {
        file.Fail(0, "truncated: expected an ELF header of " + std::to_string(kElfHeaderSize) +
                         " bytes, the file has " + std::to_string(file.Size()));
    }
    // Six bytes are read so far; skipping 34 leads to offset 40, the section header offset.
    reader.Bytes(34, "the rest of the identification, type, machine, version, entry and program header offset");
    SectionHeaders headers;
    headers.offset = U64(reader, "the section header offset");
    // From 48, where the 8-byte offset ended, this leads to 58, the first of three 16-bit fields.
    reader.Bytes(10, "the flags, header size and program header sizes");
    headers.entrySize = reader.U16("the section header size");
    headers.count = reader.U16("the section header count");
    headers.namesIndex = reader.U16("the index of the section name table");
    if (headers.offset == 0 || headers.count == 0) file.Fail(40, "the file has no section headers");
    if (headers.entrySize < kSectionHeaderSize) {
        file.Fail(58, "expected section headers of at least " + std::to_string(kSectionHeaderSize) + " bytes, found " +
                          std::to_string(headers.entrySize));
    }
    if (headers.namesIndex >= headers.count) {
        file.Fail(62, "the section name table index " + std::to_string(headers.namesIndex) + " is not below the " +
                          std::to_string(headers.count) + " sections");
    }
    return headers;
}

struct Section {
    std::uint32_t nameOffset = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// Consumes exactly the 64 bytes of one header: 4 + 4 + 16 + 8 + 8 + 24.
Section ReadSectionHeader(ByteReader& reader) {
    Section section;
    section.nameOffset = reader.U32("the section name");
    section.type = reader.U32("the section type");
    reader.Bytes(16, "the section flags and address");
    section.offset = U64(reader, "the section offset");
    section.size = U64(reader, "the section size");
    reader.Bytes(24, "the section link, info, alignment and entry size");
    return section;
}

std::vector<std::uint8_t> ReadSection(ElfFile& file, std::string_view sectionName) {
    const SectionHeaders headers = ReadElfHeader(file);
    // Widened to 64 bits before multiplying, since two 16-bit values can overflow int: 65535 *
    // 65535 does.
    const auto table = file.Read(headers.offset, std::uint64_t{headers.count} * headers.entrySize,
                                 "a table of " + std::to_string(headers.count) + " section headers of " +
                                     std::to_string(headers.entrySize) + " bytes");
    std::vector<Section> sections;
    for (std::uint16_t i = 0; i < headers.count; ++i) {
        // Entries are entrySize apart but only their first 64 bytes are parsed, so larger entries
        // work. With entries of 80 bytes, entry 2 starts at 160 in the table.
        ByteReader reader(
            std::span<const std::uint8_t>(table).subspan(std::size_t{i} * headers.entrySize, kSectionHeaderSize),
            file.Name(), headers.offset + std::size_t{i} * headers.entrySize);
        sections.push_back(ReadSectionHeader(reader));
    }

    // In range because ReadElfHeader checked the index.
    const Section& namesSection = sections[headers.namesIndex];
    const auto names = file.Read(namesSection.offset, namesSection.size, "the section name table");
    // The first section with the name wins. A bad name offset in a section ahead of it fails the
    // whole search.
    for (const Section& section : sections) {
        // Needed before subspan, whose behaviour is undefined for an offset past the end.
        if (section.nameOffset >= names.size()) {
            file.Fail(namesSection.offset, "expected a section name at offset " + std::to_string(section.nameOffset) +
                                               " of the section name table of " + std::to_string(names.size()) +
                                               " bytes");
        }
        ByteReader nameReader(std::span<const std::uint8_t>(names).subspan(section.nameOffset), file.Name(),
                              namesSection.offset + section.nameOffset);
        if (nameReader.CString("a section name") != sectionName) continue;
        // Such a section states a size but occupies no file space, so reading at its offset would
        // return bytes that belong to something else.
        if (section.type == kSectionWithoutFileData) {
            file.Fail(section.offset, "section " + std::string(sectionName) + " holds no bytes in the file");
        }
        // An empty section gives an empty vector, whereas a missing one throws.
        return file.Read(section.offset, section.size, "the bytes of section " + std::string(sectionName));
    }
    file.Fail(headers.offset, "no section named " + std::string(sectionName));
}

}  // namespace

// Turns FileError into ResourceError with the same text, so callers have one type to catch.
RegularFile OpenLibraryFile(const std::filesystem::path& file) {
    try {
        return OpenRegularFile(file, kMaxLibraryFileSize, "library file");
    } catch (const FileError& error) {
        throw ResourceError(error.what());
    }
}

std::vector<std::uint8_t> ReadElfSection(const std::filesystem::path& path, std::string_view sectionName) {
    RegularFile library = OpenLibraryFile(path);
    std::ifstream& stream = library.stream;
    // The lambda refers to the stream inside library, which therefore has to outlive file.
    ElfFile file(path.string(), library.size, [&stream](std::uint64_t offset, std::span<std::uint8_t> into) {
        // Seeks each time because ranges do not follow one another. A read that comes up short
        // sets the stream's fail state and returns false.
        stream.seekg(static_cast<std::streamoff>(offset));
        stream.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
        return static_cast<bool>(stream);
    });
    return ReadSection(file, sectionName);
}

std::vector<std::uint8_t> ReadElfSection(std::span<const std::uint8_t> bytes, std::string_view sectionName,
                                         const std::string& fileName) {
    ElfFile file(fileName, bytes.size(), [bytes](std::uint64_t offset, std::span<std::uint8_t> into) {
        // ElfFile::Read has already checked the range against the span's size, so the subspan is
        // valid and the copy cannot fail.
        const auto range = bytes.subspan(static_cast<std::size_t>(offset), into.size());
        std::copy(range.begin(), range.end(), into.begin());
        return true;
    });
    return ReadSection(file, sectionName);
}

}  // namespace vellix
