/*
 * Reads and writes a resource container: a header with magic, version and count, a directory of
 * fixed-size entries, then the aligned data. ReadContainer checks each entry against the
 * container's bounds and the entry before it, then all of them together for shared bytes. The
 * entries it returns point into the caller's container, which must outlive them. WriteContainer
 * computes all offsets first and then writes directory and data in the order given, so callers
 * must pass entries sorted by type, ID and language, without duplicates, for ReadContainer to
 * accept the result.
 */
#include "vx/formats/Container.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "vx/formats/ByteReader.h"
#include "vx/formats/ByteWriter.h"
#include "vx/formats/Hex.h"
#include "vx/ids/VellixIDs.h"

namespace vx::formats {
namespace {

// The directory stores offsets and sizes in 32 bits, so no data may start or end beyond this.
constexpr std::size_t kLargestOffset = std::numeric_limits<std::uint32_t>::max();

// Rounds up to the next multiple and leaves a multiple as it is; with an alignment of 8, 13 would
// become 16.
std::size_t Aligned(std::size_t offset) {
    return (offset + kContainerDataAlignment - 1) / kContainerDataAlignment * kContainerDataAlignment;
}

std::string Describe(const ResourceEntry& entry) {
    return "resource type " + std::to_string(entry.type) + " ID " + std::to_string(entry.id);
}

// Compares by type first, then ID, then language. The tuple holds references, so the entry must
// outlive it.
auto Key(const ResourceEntry& entry) { return std::tie(entry.type, entry.id, entry.language); }

constexpr std::size_t FieldOffset(ContainerEntryField field) { return static_cast<std::size_t>(field); }

// Rejects any two resources whose data share a byte.
void CheckNoOverlap(const std::vector<ResourceEntry>& entries, std::span<const std::uint8_t> container,
                    const ByteReader& reader) {
    // Sorts pointers, so the entries themselves stay in directory order.
    std::vector<const ResourceEntry*> byOffset;
    for (const auto& entry : entries) byOffset.push_back(&entry);
    std::sort(byOffset.begin(), byOffset.end(),
              [](const ResourceEntry* a, const ResourceEntry* b) { return a->data.data() < b->data.data(); });
    // The resource reaching furthest so far, which need not be the one just before. With data at 0
    // to 100, an empty resource at 40 and another starting at 80, comparing only with the empty
    // one would miss the overlap.
    const ResourceEntry* furthest = nullptr;
    std::size_t furthestEnd = 0;
    for (const ResourceEntry* entry : byOffset) {
        const auto start = static_cast<std::size_t>(entry->data.data() - container.data());
        // An empty resource holds no byte to share, so it may sit at any start, even inside
        // another's data.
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

// One directory entry, checked against the container and the entry before it.
ResourceEntry ReadEntry(ByteReader& reader, std::span<const std::uint8_t> container, std::size_t directoryEnd,
                        const ResourceEntry* previous) {
    // Taken before the reads move on, so that a message can point at the entry or at one of its
    // fields.
    const std::size_t entryOffset = reader.Offset();
    const std::size_t offsetField = entryOffset + FieldOffset(ContainerEntryField::kOffset);
    ResourceEntry entry;
    entry.type = reader.U32("the resource type");
    entry.id = reader.U32("the resource ID");
    entry.language = reader.U32("the resource language");
    const std::size_t offset = reader.U32("the resource offset");
    const std::size_t size = reader.U32("the resource size");
    if (entry.language != kResourceLanguageEnglishUS) {
        reader.FailAt(entryOffset + FieldOffset(ContainerEntryField::kLanguage),
                      Describe(entry) + ": expected language " + Hex(kResourceLanguageEnglishUS) + ", found " +
                          Hex(entry.language));
    }
    if (offset > container.size() || size > container.size() - offset) {
        reader.FailAt(offsetField, Describe(entry) + ": its " + std::to_string(size) + " bytes at offset " +
                                       std::to_string(offset) + " lie outside the section of " +
                                       std::to_string(container.size()) + " bytes");
    }
    // Keeps data out of the header and directory; the rule holds for an empty resource too.
    if (offset < directoryEnd) {
        reader.FailAt(offsetField, Describe(entry) + ": expected its data after the directory, which ends at " +
                                       std::to_string(directoryEnd) + ", found offset " + std::to_string(offset));
    }
    if (offset % kContainerDataAlignment != 0) {
        reader.FailAt(offsetField, Describe(entry) + ": expected an offset that is a multiple of " +
                                       std::to_string(kContainerDataAlignment) + ", found " + std::to_string(offset));
    }
    // Keys must rise strictly. Type 6 ID 1 may follow type 5 ID 9, but type 5 ID 2 may not follow
    // type 5 ID 3. Equality is told apart only to give a clearer message.
    if (previous != nullptr && Key(entry) <= Key(*previous)) {
        reader.FailAt(entryOffset, Key(entry) == Key(*previous)
                                       ? "duplicate " + Describe(entry)
                                       : Describe(entry) + " is not sorted: it follows " + Describe(*previous));
    }
    // The bounds test above is what makes this subspan valid.
    entry.data = container.subspan(offset, size);
    return entry;
}

}  // namespace

std::vector<ResourceEntry> ReadContainer(std::span<const std::uint8_t> container, const std::string& name) {
    ByteReader reader(container, name);
    const std::string magic(kContainerMagic.begin(), kContainerMagic.end());
    const auto stored = reader.Bytes(kContainerMagic.size(), "the magic \"" + magic + "\"");
    if (!std::equal(stored.begin(), stored.end(), kContainerMagic.begin())) {
        reader.FailAt(0, "expected the magic \"" + magic + "\"");
    }
    const std::uint32_t version = reader.U32("the format version");
    if (version != kContainerVersion) {
        reader.FailAt(kContainerMagic.size(), "unknown format version " + std::to_string(version) + ", expected " +
                                                  std::to_string(kContainerVersion));
    }
    const std::uint32_t count = reader.U32("the resource count");
    // Must run before the reserve below: a count too large for the bytes present fails here
    // instead of asking for a huge allocation.
    reader.ExpectRoom(
        count, kContainerEntrySize,
        "a directory of " + std::to_string(count) + " entries of " + std::to_string(kContainerEntrySize) + " bytes");
    const std::size_t directoryEnd = kContainerHeaderSize + std::size_t{count} * kContainerEntrySize;

    std::vector<ResourceEntry> entries;
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The pointer to the last entry is used only inside ReadEntry, which returns before
        // push_back changes the vector.
        entries.push_back(ReadEntry(reader, container, directoryEnd, entries.empty() ? nullptr : &entries.back()));
    }
    CheckNoOverlap(entries, container, reader);
    return entries;
}

// The index tells the caller which entry no longer fitted.
ContainerTooLarge::ContainerTooLarge(std::size_t index)
    : FormatError("the container would exceed 4 GiB"), entryIndex(index) {}

std::vector<std::uint8_t> WriteContainer(std::span<const ResourceEntry> entries) {
    std::vector<std::size_t> offsets;
    std::size_t next = Aligned(kContainerHeaderSize + kContainerEntrySize * entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t size = entries[i].data.size();
        // The size test comes first so that the subtraction cannot wrap. Together they keep both
        // the start and the end of the data within 32 bits.
        if (size > kLargestOffset || next > kLargestOffset - size) throw ContainerTooLarge(i);
        // An empty resource does not advance `next`, so it shares its offset with the resource
        // after it, which CheckNoOverlap accepts.
        offsets.push_back(next);
        next = Aligned(next + size);
    }

    ByteWriter out;
    out.Bytes(kContainerMagic);
    out.U32(kContainerVersion);
    out.U32(static_cast<std::uint32_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out.U32(entries[i].type);
        out.U32(entries[i].id);
        out.U32(entries[i].language);
        out.U32(static_cast<std::uint32_t>(offsets[i]));
        out.U32(static_cast<std::uint32_t>(entries[i].data.size()));
    }
    for (const ResourceEntry& entry : entries) {
        // Must round exactly as Aligned did above, or the stored offsets would miss the data.
        // Padding goes before each resource, so none follows the last one.
        out.AlignTo(kContainerDataAlignment);
        out.Bytes(entry.data);
    }
    return out.Take();
}

}  // namespace vx::formats
