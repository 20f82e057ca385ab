/*
 * Turns the bytes of a PE file into a resource list in two stages. ReadHeaders goes from the DOS
 * header to the section table, registers the sections in the image and locates the resource
 * directory; TreeReader then descends three levels from there and maps the address in each leaf
 * through the same sections. The sections must be registered first, because FileOffset searches
 * what AddSection has stored. Resource data is not copied, so the caller's buffer must outlive the
 * entries. A fault throws, so the caller gets the whole list or none.
 */
#include "resources/PeResources.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "resources/Hex.h"
#include "resources/ResourceStore.h"
#include "vx/formats/ByteReader.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {

using vx::formats::ByteReader;
namespace {

constexpr std::size_t kDosHeaderSize = 64;
// The field is the last four bytes of the DOS header: 0x3C is 60, and 60 + 4 = 64.
constexpr std::size_t kNewHeaderOffsetField = 0x3C;
// Leaves out the four signature bytes before it, which is why the code adds 4 wherever it steps
// over both.
constexpr std::size_t kFileHeaderSize = 20;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::size_t kDirectoryHeaderSize = 16;
constexpr std::size_t kDirectoryEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;
// Has two uses in a directory entry: in the first field it marks a name given as a string, in the
// second a subdirectory instead of a data entry.
constexpr std::uint32_t kHighBit = 0x80000000u;

// The two sizes can differ: a section may take more room in memory than it has bytes in the file,
// or be padded in the file beyond its size in memory.
struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

// The file with its section table: relative virtual addresses mapped to file offsets.
class PeImage {
public:
    // Keeps a reference to `name` and a view of `file`; both must outlive the image.
    PeImage(std::span<const std::uint8_t> file, const std::string& name) : fFile(file), fName(name) {}

    ByteReader At(std::size_t offset, std::size_t size, const std::string& what) const {
        // The offset is tested first, so the subtraction cannot wrap below zero, and no sum is
        // formed that could overflow.
        if (offset > fFile.size() || size > fFile.size() - offset) {
            Fail(offset, "expected " + what + " (" + std::to_string(size) + " bytes) inside the file of " +
                             std::to_string(fFile.size()) + " bytes");
        }
        // The reader is told where its bytes start in the file, so the offsets it reports are file
        // offsets and can be passed to Fail as they are.
        return ByteReader(fFile.subspan(offset, size), fName, offset);
    }

    [[noreturn]] void Fail(std::size_t offset, const std::string& message) const {
        throw ResourceError(fName + ", offset " + std::to_string(offset) + ": " + message);
    }

    void AddSection(const Section& section) { fSections.push_back(section); }

    // The file offset of `size` bytes at `rva`, which must lie in one section's file data.
    // `from` is the offset of the field that named the address, for the message.
    std::size_t FileOffset(std::uint64_t rva, std::uint64_t size, std::size_t from, const std::string& what) const {
        for (const Section& section : fSections) {
            // The larger size decides whether the address belongs to the section, so one in the
            // part without file data gets the precise message below instead of being reported as
            // outside the image. Testing for a lower address first keeps the subtraction from
            // wrapping.
            if (rva < section.virtualAddress ||
                rva - section.virtualAddress >= std::max(section.virtualSize, section.rawSize)) {
                continue;
            }
            const std::uint64_t within = rva - section.virtualAddress;
            // With a section at 0x3000 that has 0x400 bytes at file offset 0x1200, address 0x3010
            // gives `within` 0x10 and the result 0x1210. A size of 0x3F0 just fits there; 0x3F1 is
            // refused.
            if (within > section.rawSize || size > section.rawSize - within) {
                Fail(from, what + " at address " + Hex(static_cast<std::uint32_t>(rva)) + " (" + std::to_string(size) +
                               " bytes) reaches past the file data of its section");
            }
            // Widened to 64 bits, because the sum of two 32-bit values from the file could wrap to
            // a small offset that looks valid.
            const std::uint64_t offset = std::uint64_t{section.rawOffset} + within;
            if (offset > fFile.size() || size > fFile.size() - offset) {
                Fail(from, what + " at address " + Hex(static_cast<std::uint32_t>(rva)) + " lies at file offset " +
                               std::to_string(offset) + ", past the end of the file of " +
                               std::to_string(fFile.size()) + " bytes");
            }
            return static_cast<std::size_t>(offset);
        }
        Fail(from, "expected " + what + " at address " + Hex(static_cast<std::uint32_t>(rva)) +
                       " inside a section of the image");
    }

private:
    std::span<const std::uint8_t> fFile;
    const std::string& fName;
    std::vector<Section> fSections;
};

struct ResourceDirectory {
    std::size_t offset = 0;  // in the file
    std::uint32_t size = 0;
};

// The headers and the section table; the file location of the resource directory.
ResourceDirectory ReadHeaders(PeImage& image, std::span<const std::uint8_t> file) {
    if (!LooksLikePeImage(file)) image.Fail(0, "not a PE image: expected the bytes 4D 5A (\"MZ\")");
    ByteReader dos = image.At(0, kDosHeaderSize, "the DOS header");
    // Skips 60 bytes to reach the one field needed from this header.
    dos.Bytes(kNewHeaderOffsetField, "the DOS header");
    const std::uint32_t peOffset = dos.U32("the offset of the PE header");

    ByteReader signature = image.At(peOffset, 4 + kFileHeaderSize, "the PE signature and file header");
    const auto mark = signature.Bytes(4, "the PE signature");
    if (mark[0] != 'P' || mark[1] != 'E' || mark[2] != 0 || mark[3] != 0) {
        image.Fail(peOffset, "expected the PE signature 50 45 00 00");
    }
    signature.U16("the machine");
    const std::uint16_t sectionCount = signature.U16("the section count");
    signature.Bytes(12, "the time stamp and symbol table");
    const std::uint16_t optionalSize = signature.U16("the optional header size");

    // The optional header follows the signature and file header directly: with the PE header at
    // 128 it starts at 128 + 4 + 20 = 152.
    const std::size_t optionalOffset = std::size_t{peOffset} + 4 + kFileHeaderSize;
    // The reader covers the size the file header states, not a fixed layout, so a field beyond
    // that size is not taken from the section table that follows.
    ByteReader optional = image.At(optionalOffset, optionalSize, "the optional header");
    const std::uint16_t magic = optional.U16("the optional header magic");
    if (magic != kPe32Magic && magic != kPe32PlusMagic) {
        image.Fail(optionalOffset, "expected the optional header magic " + Hex(kPe32Magic) + " or " +
                                       Hex(kPe32PlusMagic) + ", found " + Hex(magic));
    }
    // The directory count lies 16 bytes further on in PE32+, whose stack and heap sizes are 64-bit
    // fields.
    const std::size_t countField = magic == kPe32Magic ? 92 : 108;
    // The magic has already taken 2 bytes, so PE32 skips 90 more to stand at offset 92.
    optional.Bytes(countField - 2, "the optional header");
    const std::uint32_t directoryCount = optional.U32("the number of data directories");
    // Index 2 needs at least three directories; with fewer, the bytes read next would not be a
    // resource directory's slot.
    if (directoryCount <= kResourceDirectoryIndex)
        image.Fail(optionalOffset + countField, "the image has no resource directory");
    optional.Bytes(kResourceDirectoryIndex * 8, "the data directories before the resource directory");
    const std::size_t resourceField = optional.Offset();
    const std::uint32_t resourceRva = optional.U32("the address of the resource directory");
    const std::uint32_t resourceSize = optional.U32("the size of the resource directory");
    // An image without resources is a fault here, not an empty list, whether its slot is missing
    // or holds a zero.
    if (resourceRva == 0 || resourceSize == 0) image.Fail(resourceField, "the image has no resource directory");

    // Found from the stated header size and not from where the reader stopped, since more data
    // directories can follow the one for resources.
    const std::size_t sectionsOffset = optionalOffset + optionalSize;
    ByteReader sections = image.At(sectionsOffset, std::size_t{sectionCount} * kSectionHeaderSize,
                                   "a table of " + std::to_string(sectionCount) + " section headers");
    for (std::uint16_t i = 0; i < sectionCount; ++i) {
        sections.Bytes(8, "the section name");
        Section section;
        section.virtualSize = sections.U32("the section's size in memory");
        section.virtualAddress = sections.U32("the section's address");
        section.rawSize = sections.U32("the section's size in the file");
        section.rawOffset = sections.U32("the section's file offset");
        // 8 bytes of name, four fields of 4 and these 16 make up the 40 of a header, which leaves
        // the reader at the next one.
        sections.Bytes(16, "the rest of the section header");
        image.AddSection(section);
    }
    // Possible only now that all sections are registered. The directory must lie whole in one
    // section's file data, so its contents can be addressed by adding to this single offset.
    return {image.FileOffset(resourceRva, resourceSize, resourceField, "the resource directory"), resourceSize};
}

// Walks the tree of type, ID and language directories inside the resource directory.
class TreeReader {
public:
    TreeReader(const PeImage& image, ResourceDirectory directory, std::span<const std::uint8_t> file)
        : fImage(image), fDirectory(directory), fFile(file) {}

    // Serves one call per reader: the entries are moved out, and fVisited still holds the root, so
    // a second call would throw.
    std::vector<ResourceEntry> ReadAll() {
        ReadDirectory(0, 0, {});
        return std::move(fEntries);
    }

private:
    // Level 0 names types, 1 IDs, 2 languages; `path` holds the numbers above this level.
    void ReadDirectory(std::uint32_t at, int level, std::vector<std::uint32_t> path) {
        const std::size_t offset = fDirectory.offset + at;
        // The set covers the whole walk, not just the current path, so two entries that share one
        // subdirectory are refused as well as a true cycle. Each directory is thus read at most
        // once.
        if (!fVisited.insert(at).second) {
            fImage.Fail(offset, "a loop in the resource directory: the directory at offset " + std::to_string(offset) +
                                    " is reached again");
        }
        ByteReader header = Inside(at, kDirectoryHeaderSize, "a resource directory");
        header.Bytes(12, "the characteristics, time stamp and version");
        // Entries of both kinds follow the header in one run. Named ones are counted too, so that
        // they are met and refused below instead of shifting or cutting off the numbered ones.
        const std::size_t count =
            std::size_t{header.U16("the count of named entries")} + header.U16("the count of numbered entries");
        ByteReader entries = Inside(at + kDirectoryHeaderSize, count * kDirectoryEntrySize,
                                    "a directory of " + std::to_string(count) + " entries");
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t entryOffset = entries.Offset();
            const std::uint32_t name = entries.U32("the entry's name or number");
            const std::uint32_t target = entries.U32("the entry's offset");
            if (name & kHighBit) {
                fImage.Fail(entryOffset, "expected a numbered resource entry, found one named by a string");
            }
            // Copied for each entry, so that a number added for one does not stay in the path of
            // its siblings.
            std::vector<std::uint32_t> below = path;
            below.push_back(name);
            const bool isDirectory = (target & kHighBit) != 0;
            if (level < 2) {
                if (!isDirectory) fImage.Fail(entryOffset + 4, "expected a subdirectory, found a data entry");
                // The remaining 31 bits count from the start of the resource directory, not of the
                // file: 0x80000018 leads to the directory at 0x18. The level test above stops the
                // recursion after three levels.
                ReadDirectory(target & ~kHighBit, level + 1, below);
            } else {
                if (isDirectory)
                    fImage.Fail(entryOffset + 4, "expected a data entry below the language, found a directory");
                ReadData(target, entryOffset, below);
            }
        }
    }

    // Called from level 2 alone, so `key` holds exactly type, ID and language.
    void ReadData(std::uint32_t at, std::size_t from, const std::vector<std::uint32_t>& key) {
        ByteReader data = Inside(at, kDataEntrySize, "a resource data entry");
        ResourceEntry entry;
        entry.type = key[0];
        entry.id = key[1];
        entry.language = key[2];
        const std::size_t field = data.Offset();
        // Unlike the offsets in the tree, this is an address in the image. It goes through the
        // section table, and the data may lie outside the resource directory itself.
        const std::uint32_t rva = data.U32("the resource's address");
        const std::uint32_t size = data.U32("the resource's size");
        const std::string what =
            "the data of resource type " + std::to_string(entry.type) + " ID " + std::to_string(entry.id);
        if (entry.language != kResourceLanguageEnglishUS) {
            fImage.Fail(from, what + ": expected language " + Hex(kResourceLanguageEnglishUS) + ", found " +
                                  Hex(entry.language));
        }
        // An empty resource still needs an address inside a section, since FileOffset checks the
        // address whatever the size.
        entry.data = fFile.subspan(fImage.FileOffset(rva, size, field, what), size);
        fEntries.push_back(entry);
    }

    // `size` bytes at offset `at` of the resource directory, which must hold them.
    ByteReader Inside(std::uint64_t at, std::uint64_t size, const std::string& what) const {
        // In a directory of 256 bytes, 16 bytes at offset 240 fit exactly, while 24 are refused.
        if (at > fDirectory.size || size > fDirectory.size - at) {
            // The reported position is capped at the directory's end, so a wild offset from the
            // file does not give a position far beyond it; the message still states the original
            // value.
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

// A tuple of references into the entry, so it must be used while the entry lives. It compares by
// type, then ID, then language.
auto Key(const ResourceEntry& entry) { return std::tie(entry.type, entry.id, entry.language); }

}  // namespace

bool LooksLikePeImage(std::span<const std::uint8_t> file) {
    // The size test comes first, so empty or one-byte input gives false and is not read.
    return file.size() >= 2 && file[0] == 'M' && file[1] == 'Z';
}

std::vector<ResourceEntry> ReadPeResources(std::span<const std::uint8_t> file, const std::string& fileName) {
    PeImage image(file, fileName);
    const ResourceDirectory directory = ReadHeaders(image, file);
    std::vector<ResourceEntry> entries = TreeReader(image, directory, file).ReadAll();
    std::sort(entries.begin(), entries.end(),
              [](const ResourceEntry& a, const ResourceEntry& b) { return Key(a) < Key(b); });
    // Relies on the sort, which puts equal keys side by side. The tree can hold a number twice in
    // one directory, each with its own subdirectory, and the walk accepts that.
    const auto duplicate =
        std::adjacent_find(entries.begin(), entries.end(),
                           [](const ResourceEntry& a, const ResourceEntry& b) { return Key(a) == Key(b); });
    if (duplicate != entries.end()) {
        // Entries do not keep the position they were read from, so the message points to the start
        // of the directory.
        image.Fail(directory.offset, "resource type " + std::to_string(duplicate->type) + " ID " +
                                         std::to_string(duplicate->id) + " is in the resource directory twice");
    }
    return entries;
}

}  // namespace vellix
