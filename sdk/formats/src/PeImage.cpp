#include "vx/formats/PeImage.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "vx/formats/Hex.h"
#include "vx/ids/VellixIDs.h"

namespace vx::formats {
namespace {

constexpr std::size_t kDosHeaderSize = 64;
constexpr std::size_t kNewHeaderOffsetField = 0x3C;  // e_lfanew, the DOS header's last field
constexpr std::size_t kFileHeaderSize = 20;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kSectionNameSize = 8;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kImportDirectoryIndex = 1;
// Data directories are counted from 0, and the resource directory is the third.
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::size_t kDataDirectorySize = 8;
constexpr std::size_t kDirectoryHeaderSize = 16;
constexpr std::size_t kDirectoryEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;
// In an entry's name field this bit marks a name stored as a string; in its offset field it marks
// a subdirectory. The other 31 bits hold the offset.
constexpr std::uint32_t kHighBit = 0x80000000u;

struct ResourceDirectory {
    std::size_t offset = 0;  // in the file
    std::uint32_t size = 0;
};

// Walks the tree of type, ID and language directories inside the resource directory.
class TreeReader {
public:
    // Keeps a reference to the image, so it must not outlive it.
    TreeReader(const PeImage& image, ResourceDirectory directory, std::span<const std::uint8_t> file)
        : fImage(image), fDirectory(directory), fFile(file) {}

    // Works once per object: the entries are moved out, and the root stays in `fVisited`, so a
    // second call would fail as a loop.
    std::vector<ResourceEntry> ReadAll() {
        ReadDirectory(0, 0, {});
        return std::move(fEntries);
    }

private:
    // Level 0 names types, 1 IDs, 2 languages; `path` holds the numbers above this level.
    void ReadDirectory(std::uint32_t at, int level, std::vector<std::uint32_t> path) {
        const std::size_t offset = fDirectory.offset + at;
        // The set holds every directory reached so far, not just those above this one, so two
        // entries that lead to the same subdirectory are rejected as well as a true cycle. That
        // keeps a shared directory from being read again under each parent.
        if (!fVisited.insert(at).second) {
            fImage.Fail(offset, "a loop in the resource directory: the directory at offset " + std::to_string(offset) +
                                    " is reached again");
        }
        ByteReader header = Inside(at, kDirectoryHeaderSize, "a resource directory");
        // Two fields of 4 bytes and two of 2 make the 12.
        header.Bytes(12, "the characteristics, time stamp and version");
        // Named entries are counted in so that the loop meets and rejects them instead of passing
        // them over. The first count is widened before the addition, and the sum is the same
        // whichever of the two is read first.
        const std::size_t count =
            std::size_t{header.U16("the count of named entries")} + header.U16("the count of numbered entries");
        // Checks the whole array at once, before any entry is followed.
        ByteReader entries = Inside(at + kDirectoryHeaderSize, count * kDirectoryEntrySize,
                                    "a directory of " + std::to_string(count) + " entries");
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t entryOffset = entries.Offset();
            const std::uint32_t name = entries.U32("the entry's name or number");
            const std::size_t targetField = entries.Offset();
            const std::uint32_t target = entries.U32("the entry's offset");
            // The results are keyed by numbers alone, so a string name has no place in them.
            if (name & kHighBit) {
                fImage.Fail(entryOffset, "expected a numbered resource entry, found one named by a string");
            }
            // Each entry extends its own copy, so siblings do not see each other's numbers. For
            // type 501 and ID 7 the path grows from empty to {501}, then {501, 7}, and the
            // language makes it three.
            std::vector<std::uint32_t> below = path;
            below.push_back(name);
            const bool isDirectory = (target & kHighBit) != 0;
            // Types and IDs must lead to directories and languages to data. This fixes the depth
            // at three, so the recursion ends and ReadData can rely on three numbers in its key.
            if (level < 2) {
                if (!isDirectory) fImage.Fail(targetField, "expected a subdirectory, found a data entry");
                // Clears the marker bit to get the offset: 0x80000030 leads to the directory at
                // 0x30.
                ReadDirectory(target & ~kHighBit, level + 1, below);
            } else {
                if (isDirectory)
                    fImage.Fail(targetField, "expected a data entry below the language, found a directory");
                ReadData(target, entryOffset, below);
            }
        }
    }

    // `at` counts from the start of the resource directory, but the address stored there is an
    // image address. `from` is the file offset of the language entry, where a wrong language is
    // reported.
    void ReadData(std::uint32_t at, std::size_t from, const std::vector<std::uint32_t>& key) {
        ByteReader data = Inside(at, kDataEntrySize, "a resource data entry");
        ResourceEntry entry;
        entry.type = key[0];
        entry.id = key[1];
        entry.language = key[2];
        const std::size_t field = data.Offset();
        const std::uint32_t rva = data.U32("the resource's address");
        const std::uint32_t size = data.U32("the resource's size");
        const std::string what =
            "the data of resource type " + std::to_string(entry.type) + " ID " + std::to_string(entry.id);
        if (entry.language != kResourceLanguageEnglishUS) {
            fImage.Fail(from, what + ": expected language " + Hex(kResourceLanguageEnglishUS) + ", found " +
                                  Hex(entry.language));
        }
        // FileOffset has already checked that all `size` bytes lie in the file, so the subspan is
        // valid. Passing `field` makes a bad address point at the data entry that holds it.
        entry.data = fFile.subspan(fImage.FileOffset(rva, size, field, what), size);
        fEntries.push_back(entry);
    }

    // `size` bytes at offset `at` of the resource directory, which must hold them.
    ByteReader Inside(std::uint64_t at, std::uint64_t size, const std::string& what) const {
        // Keeps tree offsets within the directory's stated size, even where the file goes on after
        // it. The reported position is capped at the directory's end: offset 500 in a directory of
        // 200 bytes is reported at its byte 200.
        if (at > fDirectory.size || size > fDirectory.size - at) {
            fImage.Fail(fDirectory.offset + static_cast<std::size_t>(std::min<std::uint64_t>(at, fDirectory.size)),
                        "expected " + what + " (" + std::to_string(size) + " bytes at offset " + std::to_string(at) +
                            ") inside the resource directory of " + std::to_string(fDirectory.size) + " bytes");
        }
        return fImage.At(fDirectory.offset + static_cast<std::size_t>(at), static_cast<std::size_t>(size), what);
    }

    const PeImage& fImage;
    ResourceDirectory fDirectory;
    std::span<const std::uint8_t> fFile;
    std::set<std::uint32_t> fVisited;
    std::vector<ResourceEntry> fEntries;
};

auto Key(const ResourceEntry& entry) { return std::tie(entry.type, entry.id, entry.language); }

}  // namespace

PeImage::PeImage(std::span<const std::uint8_t> file, std::string name) : fFile(file), fName(std::move(name)) {
    ReadHeaders();
}

// Needs only the first two bytes of a file, and a shorter span gives false.
bool PeImage::Recognizes(std::span<const std::uint8_t> start) {
    return start.size() >= 2 && start[0] == 'M' && start[1] == 'Z';
}

void PeImage::ReadHeaders() {
    // Comes before the size check in At, so that a short file of another kind is reported as not
    // being PE.
    if (!Recognizes(fFile)) Fail(0, "not a PE image: expected the bytes 4D 5A (\"MZ\")");
    ByteReader dos = At(0, kDosHeaderSize, "the DOS header");
    dos.Bytes(kNewHeaderOffsetField, "the DOS header");
    const std::uint32_t peOffset = dos.U32("the offset of the PE header");

    // The offset comes from the file and may point anywhere; At rejects it unless all 24 bytes lie
    // inside.
    ByteReader signature = At(peOffset, 4 + kFileHeaderSize, "the PE signature and file header");
    const auto mark = signature.Bytes(4, "the PE signature");
    if (mark[0] != 'P' || mark[1] != 'E' || mark[2] != 0 || mark[3] != 0) {
        Fail(peOffset, "expected the PE signature 50 45 00 00");
    }
    signature.U16("the machine");
    const std::uint16_t sectionCount = signature.U16("the section count");
    signature.U32("the time stamp");
    signature.U32("the symbol table offset");
    signature.U32("the symbol count");
    const std::uint16_t optionalSize = signature.U16("the optional header size");
    // Widened before adding, so that an offset near 4 GiB cannot wrap in 32 bits. A PE header at
    // 128 puts the optional header at 128 + 4 + 20 = 152.
    const std::size_t optionalOffset = std::size_t{peOffset} + 4 + kFileHeaderSize;
    ReadOptionalHeader(optionalOffset, optionalSize);

    // Uses the stated size, not the point where ReadOptionalHeader stopped, because further data
    // directories may lie between. With the optional header at 152 and a size of 240, the sections
    // start at 392.
    const std::size_t sectionsOffset = optionalOffset + optionalSize;
    ByteReader sections = At(sectionsOffset, std::size_t{sectionCount} * kSectionHeaderSize,
                             "a table of " + std::to_string(sectionCount) + " section headers");
    for (std::uint16_t i = 0; i < sectionCount; ++i) {
        PeSection section;
        section.headerOffset = sections.Offset();
        const auto name = sections.Bytes(kSectionNameSize, "the section name");
        // Short names are padded with zeros, but a name of all 8 bytes has no zero; the search
        // then returns the end and the whole field is taken.
        section.name.assign(name.begin(), std::find(name.begin(), name.end(), std::uint8_t{0}));
        section.virtualSize = sections.U32("the section's size in memory");
        section.virtualAddress = sections.U32("the section's address");
        section.rawSize = sections.U32("the section's size in the file");
        section.rawOffset = sections.U32("the section's file offset");
        // 8 + 4 * 4 = 24 bytes have been read, so 16 are skipped to reach the next header.
        sections.Bytes(kSectionHeaderSize - (sections.Offset() - section.headerOffset),
                       "the rest of the section header");
        fSections.push_back(std::move(section));
    }
}

// The fields before the data directories, by name; PE32+ widens the image base and the
// four stack and heap sizes to 64 bits and drops the base of data.
void PeImage::ReadOptionalHeader(std::size_t offset, std::uint16_t size) {
    ByteReader optional = At(offset, size, "the optional header");
    const std::uint16_t magic = optional.U16("the optional header magic");
    if (magic != kPe32Magic && magic != kPe32PlusMagic) {
        Fail(offset, "expected the optional header magic " + Hex(kPe32Magic) + " or " + Hex(kPe32PlusMagic) +
                         ", found " + Hex(magic));
    }
    fWide = magic == kPe32PlusMagic;
    const bool wide = fWide;
    const auto word = [&](std::string_view what) {
        if (wide) {
            optional.U64(what);
        } else {
            optional.U32(what);
        }
    };
    optional.U16("the linker version");
    optional.U32("the size of code");
    optional.U32("the size of initialised data");
    optional.U32("the size of uninitialised data");
    optional.U32("the entry point");
    optional.U32("the base of code");
    if (!wide) optional.U32("the base of data");
    word("the image base");
    optional.U32("the section alignment");
    optional.U32("the file alignment");
    optional.U32("the operating system version");
    optional.U32("the image version");
    optional.U32("the subsystem version");
    optional.U32("the Win32 version value");
    optional.U32("the size of the image");
    optional.U32("the size of the headers");
    optional.U32("the checksum");
    optional.U16("the subsystem");
    optional.U16("the DLL characteristics");
    word("the stack reserve");
    word("the stack commit");
    word("the heap reserve");
    word("the heap commit");
    optional.U32("the loader flags");
    fDirectoryCountField = optional.Offset();
    fDirectoryCount = optional.U32("the number of data directories");
    const auto directory = [&](std::string_view name) {
        PeDataDirectory entry;
        entry.field = optional.Offset();
        entry.address = optional.U32("the address of the " + std::string(name) + " directory");
        entry.size = optional.U32("the size of the " + std::string(name) + " directory");
        return entry;
    };
    if (fDirectoryCount <= kImportDirectoryIndex) return;
    optional.Bytes(kImportDirectoryIndex * kDataDirectorySize, "the export directory");
    fImportDirectory = directory("import");
    if (fDirectoryCount <= kResourceDirectoryIndex) return;
    fResourceDirectory = directory("resource");
}

std::vector<ResourceEntry> PeImage::Resources() const {
    // The count is tested first because the constructor does not fill in the directory's place
    // when the count is too low.
    if (fDirectoryCount <= kResourceDirectoryIndex) Fail(fDirectoryCountField, "the image has no resource directory");
    if (fResourceDirectory.address == 0 || fResourceDirectory.size == 0) {
        Fail(fResourceDirectory.field, "the image has no resource directory");
    }
    const ResourceDirectory directory{FileOffset(fResourceDirectory.address, fResourceDirectory.size,
                                                 fResourceDirectory.field, "the resource directory"),
                                      fResourceDirectory.size};
    std::vector<ResourceEntry> entries = TreeReader(*this, directory, fFile).ReadAll();
    // Gives the order that ReadContainer demands, whatever order the tree had, and puts equal keys
    // side by side, which adjacent_find relies on.
    std::sort(entries.begin(), entries.end(),
              [](const ResourceEntry& a, const ResourceEntry& b) { return Key(a) < Key(b); });
    const auto duplicate =
        std::adjacent_find(entries.begin(), entries.end(),
                           [](const ResourceEntry& a, const ResourceEntry& b) { return Key(a) == Key(b); });
    if (duplicate != entries.end()) {
        Fail(directory.offset, "resource type " + std::to_string(duplicate->type) + " ID " +
                                   std::to_string(duplicate->id) + " is in the resource directory twice");
    }
    return entries;
}

ByteReader PeImage::At(std::size_t offset, std::size_t size, const std::string& what) const {
    // Comes before subspan, which does no check of its own. Giving the reader `offset` as its base
    // makes its messages count from the start of the file.
    ExpectInsideFile(fName, fFile.size(), offset, size, what);
    return ByteReader(fFile.subspan(offset, size), fName, offset);
}

const PeSection* PeImage::SectionAt(std::uint64_t address) const {
    for (const PeSection& section : fSections) {
        if (address >= section.virtualAddress &&
            address - section.virtualAddress < std::max(section.virtualSize, section.rawSize)) {
            return &section;
        }
    }
    return nullptr;
}

std::size_t PeImage::FileOffset(std::uint64_t address, std::uint64_t size, std::size_t from,
                                const std::string& what) const {
    const PeSection* section = SectionAt(address);
    if (!section) {
        Fail(from, "expected " + what + " at address " + Hex(static_cast<std::uint32_t>(address)) +
                       " inside a section of the image");
    }
    const std::uint64_t within = address - section->virtualAddress;
    if (within > section->rawSize || size > section->rawSize - within) {
        Fail(from, what + " at address " + Hex(static_cast<std::uint32_t>(address)) + " (" + std::to_string(size) +
                       " bytes) reaches past the file data of its section");
    }
    const std::uint64_t offset = std::uint64_t{section->rawOffset} + within;
    if (offset > fFile.size() || size > fFile.size() - offset) {
        Fail(from, what + " at address " + Hex(static_cast<std::uint32_t>(address)) + " lies at file offset " +
                       std::to_string(offset) + ", past the end of the file of " + std::to_string(fFile.size()) +
                       " bytes");
    }
    return static_cast<std::size_t>(offset);
}

ByteReader PeImage::FromAddress(std::uint64_t address, std::size_t from, const std::string& what) const {
    // At least one byte of the section's file data: the section is there and holds the address.
    const std::size_t offset = FileOffset(address, 1, from, what);
    const PeSection& section = *SectionAt(address);
    return At(offset, static_cast<std::size_t>(section.rawSize - (address - section.virtualAddress)), what);
}

void PeImage::Fail(std::size_t offset, const std::string& message) const { FailAt(fName, offset, message); }

}  // namespace vx::formats
