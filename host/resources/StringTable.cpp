/*
 * Decodes a string table in one forward pass: three 32-bit header values, then as many pairs of
 * key and translation as the third announces.
 */
#include "resources/StringTable.h"

#include <utility>

#include "resources/ResourceStore.h"
#include "resources/StoredText.h"
#include "vx/formats/StoredString.h"

namespace vellix {

using vx::formats::ByteReader;
namespace {
// A pair is at least two empty stored strings.
constexpr std::size_t kSmallestPairSize = 2 * vx::formats::kStoredStringHeaderSize;
}  // namespace

StringTable ParseStringTable(const ResourceEntry& entry, const std::string& fileName) {
    ByteReader reader(entry.data, DescribeResource(fileName, entry.type, entry.id));
    StringTable table;
    table.locale = reader.U32("the locale code");
    table.secondHeaderValue = reader.U32("the second header value");
    const std::uint32_t count = reader.U32("the count of pairs");
    // This has to precede the reserve: a corrupt count such as 0xFFFFFFFF then fails here and
    // doesn't ask for memory for four billion pairs.
    reader.ExpectRoom(count, kSmallestPairSize,
                      std::to_string(count) + " pairs of at least " + std::to_string(kSmallestPairSize) + " bytes");
    table.pairs.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        StringPair pair;
        pair.key = ReadStoredText(reader, "key " + std::to_string(i + 1));
        pair.translation = ReadStoredText(reader, "the translation of key " + std::to_string(i + 1));
        table.pairs.push_back(std::move(pair));
    }
    // Bytes left after the last pair mean that the count and the data disagree.
    reader.ExpectEnd("the string table");
    return table;
}

}  // namespace vellix
