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

// Whether every row of the block sets the setting to `value`.
bool BlockCarriesOnly(const std::int16_t* column, const std::uint8_t* masks, std::uint8_t bit, std::int16_t value) {
    std::uint8_t setEverywhere = 0xFF;
    for (KeepColumns::Row row = 0; row < kBlockRows; ++row) setEverywhere &= masks[row];
    std::uint16_t differs = 0;
    for (KeepColumns::Row row = 0; row < kBlockRows; ++row) differs |= static_cast<std::uint16_t>(column[row] ^ value);
    return (setEverywhere & bit) != 0 && differs == 0;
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

void KeepColumns::GatherDistinct(std::size_t place, Row first, Row count, SeenValues& seen,
                                 std::vector<std::int32_t>& values) const {
    const std::int16_t* column = fValues[place].data() + first;
    const std::uint8_t* masks = fMasks.data() + first;
    const std::uint8_t bit = BitOf(place);
    std::int16_t last = 0;
    bool anyMet = false;
    for (Row row = 0; row < count;) {
        // The rows past the last full block are compared as the block that ends with the last
        // row, which the rows before them already passed.
        const Row start = std::min(row, count - std::min(count, kBlockRows));
        if (anyMet && count >= kBlockRows && BlockCarriesOnly(column + start, masks + start, bit, last)) {
            row = start + kBlockRows;
            continue;
        }
        for (const Row end = std::min(count, row + kBlockRows); row < end; ++row) {
            if (!(masks[row] & bit) || (anyMet && column[row] == last)) continue;
            const bool firstMet = !anyMet;
            last = column[row];
            anyMet = true;
            if (!seen.Has(last)) {
                values.push_back(last);
                seen.Mark(last);
            }
            // The rows after the first value met may be passed over a block at a time.
            if (firstMet) {
                ++row;
                break;
            }
        }
    }
}

}  // namespace vellix
