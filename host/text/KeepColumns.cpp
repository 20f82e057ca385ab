#include "text/KeepColumns.h"

#include <algorithm>

#include "text/KeepAttributes.h"

namespace vellix {
namespace {
constexpr std::uint8_t kAllSet = (1u << KeepColumns::kSettings) - 1;
// Rows are compared and written a block at a time: loops over a fixed number of rows are
// what the compiler turns into wide loads and stores, and a run of rows carrying the last
// value met then costs no branch a row.
constexpr KeepColumns::Row kBlockRows = 256;

std::uint8_t BitOf(std::size_t place) { return static_cast<std::uint8_t>(1u << place); }

// Whether every row of the block sets the setting.
bool BlockSetsAll(const std::uint8_t* masks, std::uint8_t bit) {
    std::uint8_t setEverywhere = 0xFF;
    for (KeepColumns::Row row = 0; row < kBlockRows; ++row) setEverywhere &= masks[row];
    return (setEverywhere & bit) != 0;
}

// Whether no row of the block sets the setting, and all follow one style: then they all
// carry that style's value.
bool BlockLeavesAllToOneStyle(const std::uint8_t* masks, const KeepColumns::StyleCode* styles, std::uint8_t bit) {
    std::uint8_t setAnywhere = 0;
    for (KeepColumns::Row row = 0; row < kBlockRows; ++row) setAnywhere |= masks[row];
    KeepColumns::StyleCode differs = 0;
    for (KeepColumns::Row row = 0; row < kBlockRows; ++row) differs |= styles[row] ^ styles[0];
    return (setAnywhere & bit) == 0 && differs == 0;
}

bool BlockCarriesOnly(const std::int16_t* values, std::int16_t value) {
    std::uint16_t differs = 0;
    for (KeepColumns::Row row = 0; row < kBlockRows; ++row) differs |= static_cast<std::uint16_t>(values[row] ^ value);
    return differs == 0;
}

// The block's values in effect, a row's own or its style's, in `effective`; returns how
// many rows stand for the block: one where all rows carry one style's value. Kept out of
// the gather's loop, which stays as tight as for rows that all set the setting.
[[gnu::noinline]] KeepColumns::Row EffectiveBlock(const std::int16_t* column, const std::uint8_t* masks,
                                                  const KeepColumns::StyleCode* styles, std::uint8_t bit,
                                                  std::span<const std::int16_t> styleValues, KeepColumns::Row rows,
                                                  std::int16_t* effective) {
    if (rows == kBlockRows && BlockLeavesAllToOneStyle(masks, styles, bit)) {
        effective[0] = styleValues[styles[0]];
        return 1;
    }
    for (KeepColumns::Row row = 0; row < rows; ++row) {
        effective[row] = (masks[row] & bit) ? column[row] : styleValues[styles[row]];
    }
    return rows;
}

void FillBlock(std::int16_t* column, std::uint8_t* masks, std::uint8_t bit, std::int16_t value) {
    for (KeepColumns::Row row = 0; row < kBlockRows; ++row) column[row] = value;
    for (KeepColumns::Row row = 0; row < kBlockRows; ++row) masks[row] |= bit;
}
}  // namespace

KeepColumns::Row KeepColumns::Add(bool withDefaults) {
    const auto row = static_cast<Row>(fMasks.size());
    for (std::size_t place = 0; place < kSettings; ++place) {
        fValues[place].push_back(withDefaults ? static_cast<std::int16_t>(KeepAttributes()[place].defaultValue) : 0);
    }
    fMasks.push_back(withDefaults ? kAllSet : 0);
    fStyles.push_back(0);
    return row;
}

void KeepColumns::Reserve(std::size_t rows) {
    for (auto& column : fValues) column.reserve(rows);
    fMasks.reserve(rows);
    fStyles.reserve(rows);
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
    std::int16_t* column = fValues[place].data() + first;
    std::uint8_t* masks = fMasks.data() + first;
    const std::uint8_t bit = BitOf(place);
    if (count < kBlockRows) {
        for (Row row = 0; row < count; ++row) {
            column[row] = value;
            masks[row] |= bit;
        }
        return;
    }
    // The rows past the last full block are written as the block that ends with the last row.
    for (Row row = 0; row < count; row += kBlockRows) {
        const Row start = std::min(row, count - kBlockRows);
        FillBlock(column + start, masks + start, bit, value);
    }
}

void KeepColumns::UnsetRows(std::size_t place, Row first, Row count) {
    const auto keep = static_cast<std::uint8_t>(~BitOf(place));
    for (std::uint8_t& mask : std::span(fMasks).subspan(first, count)) mask &= keep;
}

void KeepColumns::GatherDistinct(std::size_t place, Row first, Row count, SeenValues& seen,
                                 std::vector<std::int32_t>& values) const {
    Gather(place, first, count, {}, seen, values);
}

void KeepColumns::GatherEffective(std::size_t place, Row first, Row count, std::span<const std::int16_t> styleValues,
                                  SeenValues& seen, std::vector<std::int32_t>& values) const {
    Gather(place, first, count, styleValues, seen, values);
}

void KeepColumns::Gather(std::size_t place, Row first, Row count, std::span<const std::int16_t> styleValues,
                         SeenValues& seen, std::vector<std::int32_t>& values) const {
    const std::uint8_t bit = BitOf(place);
    std::array<std::int16_t, kBlockRows> effective;
    std::int16_t last = 0;
    bool anyMet = false;
    const Row rows = std::min(count, kBlockRows);
    for (Row row = 0; row < count; row += kBlockRows) {
        // The rows past the last full block are read as the block that ends with the last row,
        // which the rows before them already passed.
        const Row start = first + std::min(row, count - rows);
        const std::int16_t* column = fValues[place].data() + start;
        const std::uint8_t* masks = fMasks.data() + start;
        bool everyRowCarries = rows == kBlockRows && BlockSetsAll(masks, bit);
        Row toRead = rows;
        if (!everyRowCarries && !styleValues.empty()) {
            toRead = EffectiveBlock(column, masks, fStyles.data() + start, bit, styleValues, rows, effective.data());
            column = effective.data();
            everyRowCarries = true;
        }
        // A run of rows carrying the last value met is passed over a block at a time.
        if (anyMet && everyRowCarries && toRead == kBlockRows && BlockCarriesOnly(column, last)) continue;
        for (Row inBlock = 0; inBlock < toRead; ++inBlock) {
            if ((!everyRowCarries && !(masks[inBlock] & bit)) || (anyMet && column[inBlock] == last)) continue;
            last = column[inBlock];
            anyMet = true;
            if (!seen.Has(last)) {
                values.push_back(last);
                seen.Mark(last);
            }
        }
    }
}

}  // namespace vellix
