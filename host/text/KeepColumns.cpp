#include "text/KeepColumns.h"

#include <algorithm>

#include "text/KeepAttributes.h"

namespace vellix {
namespace {
constexpr std::uint8_t kAllSet = (1u << KeepColumns::kSettings) - 1;
// Rows are compared a block at a time, so that a run of rows carrying the last value met
// costs wide compares and no branch a row.
constexpr KeepColumns::Row kBlockRows = 256;

std::uint8_t BitOf(std::size_t place) { return static_cast<std::uint8_t>(1u << place); }
}  // namespace

KeepColumns::Row KeepColumns::Add(bool withDefaults) {
    const auto row = static_cast<Row>(fMasks.size());
    for (std::size_t place = 0; place < kSettings; ++place) {
        fValues[place].push_back(withDefaults ? static_cast<std::int16_t>(KeepAttributes()[place].defaultValue) : 0);
    }
    fMasks.push_back(withDefaults ? kAllSet : 0);
    return row;
}

void KeepColumns::Reserve(std::size_t rows) {
    for (auto& column : fValues) column.reserve(rows);
    fMasks.reserve(rows);
}

std::optional<std::int16_t> KeepColumns::Get(std::size_t place, Row row) const {
    if (!(fMasks[row] & BitOf(place))) return std::nullopt;
    return fValues[place][row];
}

void KeepColumns::Set(std::size_t place, Row row, std::int16_t value) {
    fValues[place][row] = value;
    fMasks[row] |= BitOf(place);
}

void KeepColumns::Unset(std::size_t place, Row row) { fMasks[row] &= static_cast<std::uint8_t>(~BitOf(place)); }

void KeepColumns::Fill(std::size_t place, Row first, Row count, std::int16_t value) {
    std::fill_n(fValues[place].begin() + first, count, value);
    const std::uint8_t bit = BitOf(place);
    for (std::uint8_t& mask : std::span(fMasks).subspan(first, count)) mask |= bit;
}

void KeepColumns::GatherDistinct(std::size_t place, Row first, Row count, SeenValues& seen,
                                 std::vector<std::int32_t>& values) const {
    const std::int16_t* column = fValues[place].data() + first;
    const std::uint8_t* masks = fMasks.data() + first;
    const std::uint8_t bit = BitOf(place);
    std::int16_t last = 0;
    bool anyMet = false;
    for (Row block = 0; block < count; block += kBlockRows) {
        const Row end = std::min(count, block + kBlockRows);
        if (anyMet) {
            // Rows that leave the setting unset count as carrying the last value here.
            bool same = true;
            for (Row row = block; row < end; ++row) same &= !(masks[row] & bit) | (column[row] == last);
            if (same) continue;
        }
        for (Row row = block; row < end; ++row) {
            if (!(masks[row] & bit)) continue;
            last = column[row];
            anyMet = true;
            if (seen.Mark(last)) values.push_back(last);
        }
    }
}

}  // namespace vellix
