/*
 * Decodes a list whose count must match the resource's length exactly.
 */
#include "resources/IDList.h"

#include "resources/ResourceStore.h"
#include "vx/formats/ByteReader.h"

namespace vellix {

using vx::formats::ByteReader;

std::vector<std::uint32_t> ParseIDList(const ResourceEntry& entry, const std::string& fileName) {
    ByteReader reader(entry.data, DescribeResource(fileName, entry.type, entry.id));
    const std::uint32_t count = reader.U32("the count of IDs");
    // Comes before reserve, so that a false count cannot request up to 16 GiB. Three IDs need 12
    // bytes.
    reader.ExpectRoom(count, 4, std::to_string(count) + " IDs of 4 bytes");
    std::vector<std::uint32_t> ids;
    ids.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) ids.push_back(reader.U32("an ID"));
    reader.ExpectEnd("the ID list");
    return ids;
}

}  // namespace vellix
