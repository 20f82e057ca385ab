#include "resources/StringTable.h"

#include <utility>

#include "resources/ByteReader.h"

namespace vellix {
namespace {
// A pair is at least two empty stored strings: marker and byte count each.
constexpr std::size_t kSmallestPairSize = 2 * 6;
}  // namespace

StringTable ParseStringTable(const ResourceEntry& entry, const std::string& fileName) {
    ByteReader reader(entry.data, DescribeResource(fileName, entry.type, entry.id));
    StringTable table;
    table.locale = reader.U32("the locale code");
    table.secondHeaderValue = reader.U32("the second header value");
    const std::uint32_t count = reader.U32("the count of pairs");
    if (count > reader.Remaining() / kSmallestPairSize) {
        reader.Fail("expected " + std::to_string(count) + " pairs of at least " + std::to_string(kSmallestPairSize) +
                    " bytes, " + std::to_string(reader.Remaining()) + " bytes remain");
    }
    table.pairs.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        StringPair pair;
        pair.key = reader.StoredString("key " + std::to_string(i + 1));
        pair.translation = reader.StoredString("the translation of key " + std::to_string(i + 1));
        table.pairs.push_back(std::move(pair));
    }
    reader.ExpectEnd("the string table");
    return table;
}

}  // namespace vellix
