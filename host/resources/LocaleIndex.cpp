/*
 * Decodes a locale index from a resource's bytes and looks up the resource ID for a locale.
 * Parsing reads the indexed type, a count and that many pairs of locale and ID, and keeps them in
 * file order, which the lookup then scans from the front.
 */
#include "resources/LocaleIndex.h"

#include <algorithm>

#include "resources/ResourceStore.h"
#include "vx/formats/ByteReader.h"

namespace vellix {

using vx::formats::ByteReader;

std::optional<std::uint32_t> LocaleIndex::ResourceFor(std::uint32_t locale) const {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const LocaleIndexEntry& e) { return e.locale == locale; });
    // Parsing lets a locale appear twice; the later pair is stored but not returned.
    if (found == entries.end()) return std::nullopt;
    return found->resourceID;
}

LocaleIndex ParseLocaleIndex(const ResourceEntry& entry, const std::string& fileName) {
    ByteReader reader(entry.data, DescribeResource(fileName, entry.type, entry.id));
    LocaleIndex index;
    index.indexedType = reader.U32("the indexed resource type");
    const std::uint32_t count = reader.U32("the count of entries");
    // Comes before the reserve, so that a count the bytes cannot back is refused before memory is
    // set aside for it: 3 entries need 24 bytes.
    reader.ExpectRoom(count, 8, std::to_string(count) + " entries of 8 bytes");
    index.entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        LocaleIndexEntry indexEntry;
        indexEntry.locale = reader.U32("a locale code");
        indexEntry.resourceID = reader.U32("the resource ID of locale " + std::to_string(indexEntry.locale));
        index.entries.push_back(indexEntry);
    }
    reader.ExpectEnd("the locale index");
    return index;
}

}  // namespace vellix
