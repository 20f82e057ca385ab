/*
 * Reads a resource container: a 12-byte header, a directory of 20-byte entries, then the data.
 * Each entry is checked on its own and against the one before it, and the overlap check runs last
 * because it needs them all. The results are views of the container, which must outlive them.
 */
#include "resources/ResourceContainer.h"

#include <algorithm>
#include <tuple>

#include "resources/ByteReader.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {
namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kDirectoryEntrySize = 20;

std::string Describe(const ResourceEntry& entry) {
    return "resource type " + std::to_string(entry.type) + " ID " + std::to_string(entry.id);
}

auto Key(const ResourceEntry& entry) { return std::tie(entry.type, entry.id, entry.language); }

// Rejects any two resources whose data share a byte.
void CheckNoOverlap(const std::vector<ResourceEntry>& entries, std::span<const std::uint8_t> container,
                    const ByteReader& reader) {
    std::vector<const ResourceEntry*> byOffset;
    for (const auto& entry : entries) byOffset.push_back(&entry);
    // The directory is sorted by key, not by position, so overlaps are sought in a second order by
    // address. Pointers leave the order of `entries` itself untouched.
    std::sort(byOffset.begin(), byOffset.end(),
              [](const ResourceEntry* a, const ResourceEntry* b) { return a->data.data() < b->data.data(); });
    const ResourceEntry* furthest = nullptr;
    std::size_t furthestEnd = 0;
    for (const ResourceEntry* entry : byOffset) {
        const auto start = static_cast<std::size_t>(entry->data.data() - container.data());
        // Compares with the furthest end so far, not with the previous entry: after data at 100 to
        // 140 and an empty resource at 104, data at 120 must still be caught. Empty resources
        // share no byte and pass, as does data that starts exactly at that end.
        if (!entry->data.empty() && furthest != nullptr && furthestEnd > start) {
            reader.FailAt(start, Describe(*entry) + " overlaps " + Describe(*furthest) + ", which ends at offset " +
                                     std::to_string(furthestEnd));
        }
        if (start + entry->data.size() > furthestEnd) {
            furthest = entry;
            furthestEnd = start + entry->data.size();
        }
    }
}

}  // namespace

std::vector<ResourceEntry> ParseResourceContainer(std::span<const std::uint8_t> container, const std::string& name) {
    ByteReader reader(container, name);
    const auto magic = reader.Bytes(4, "the magic \"VXRS\"");
    if (!std::equal(magic.begin(), magic.end(), "VXRS")) reader.FailAt(0, "expected the magic \"VXRS\"");
    const std::uint32_t version = reader.U32("the format version");
    if (version != kResourceContainerVersion) {
        reader.FailAt(4, "unknown format version " + std::to_string(version) + ", expected " +
                             std::to_string(kResourceContainerVersion));
    }
    const std::uint32_t count = reader.U32("the resource count");
    // Dividing avoids a product that could overflow, and it bounds the reserve below. With 50
    // bytes left, 2 entries fit and a count of 3 is refused.
    if (count > reader.Remaining() / kDirectoryEntrySize) {
        reader.Fail("expected a directory of " + std::to_string(count) + " entries of " +
                    std::to_string(kDirectoryEntrySize) + " bytes, " + std::to_string(reader.Remaining()) +
                    " bytes remain");
    }
    const std::size_t directoryEnd = kHeaderSize + std::size_t{count} * kDirectoryEntrySize;

    std::vector<ResourceEntry> entries;
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Kept so that messages can name the faulty field: the language is 8 bytes into the entry,
        // the data offset 12.
        const std::size_t entryOffset = reader.Offset();
        ResourceEntry entry;
        entry.type = reader.U32("the resource type");
        entry.id = reader.U32("the resource ID");
        entry.language = reader.U32("the resource language");
        const std::size_t offset = reader.U32("the resource offset");
        const std::size_t size = reader.U32("the resource size");
        if (entry.language != kResourceLanguageEnglishUS) {
            reader.FailAt(entryOffset + 8, Describe(entry) + ": expected language " + Hex(kResourceLanguageEnglishUS) +
                                               ", found " + Hex(entry.language));
        }
        // The first test keeps the subtraction from wrapping. An empty resource may sit right at
        // the container's end.
        if (offset > container.size() || size > container.size() - offset) {
            reader.FailAt(entryOffset + 12, Describe(entry) + ": its " + std::to_string(size) + " bytes at offset " +
                                                std::to_string(offset) + " lie outside the section of " +
                                                std::to_string(container.size()) + " bytes");
        }
        // Keeps data from aliasing the header or directory: with 3 entries the directory ends at
        // 12 + 60 = 72, the lowest offset allowed.
        if (offset < directoryEnd) {
            reader.FailAt(entryOffset + 12,
                          Describe(entry) + ": expected its data after the directory, which ends at " +
                              std::to_string(directoryEnd) + ", found offset " + std::to_string(offset));
        }
        if (offset % 4 != 0) {
            reader.FailAt(entryOffset + 12, Describe(entry) + ": expected an offset that is a multiple of 4, found " +
                                                std::to_string(offset));
        }
        // Keys must rise strictly, so one comparison with the last entry finds duplicates as well
        // as disorder, and the result needs no sorting: type 100 ID 2 may follow type 100 ID 1,
        // but not the reverse.
        if (!entries.empty() && Key(entry) <= Key(entries.back())) {
            reader.FailAt(entryOffset,
                          Key(entry) == Key(entries.back())
                              ? "duplicate " + Describe(entry)
                              : Describe(entry) + " is not sorted: it follows " + Describe(entries.back()));
        }
        // Must come after the range check, since subspan does not report a range outside the
        // container.
        entry.data = container.subspan(offset, size);
        entries.push_back(entry);
    }
    CheckNoOverlap(entries, container, reader);
    return entries;
}

}  // namespace vellix
