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

// Which rows of the block set the setting: all, none, or some.
enum class BlockSets { kAll, kNone, kSome };

BlockSets WhichRowsSet(const std::uint8_t* masks, std::uint8_t bit) {
    std::uint8_t setEverywhere = 0xFF;
    std::uint8_t setAnywhere = 0;
    for (KeepColumns::Row row = 0; row < kBlockRows; ++row) {
        setEverywhere &= masks[row];
        setAnywhere |= masks[row];
    }
    if (setEverywhere & bit) return BlockSets::kAll;
    return (setAnywhere & bit) ? BlockSets::kSome : BlockSets::kNone;
}

// Whether all rows of the block follow one style.
bool BlockFollowsOneStyle(const KeepColumns::StyleCode* styles) {
    KeepColumns::StyleCode differs = 0;
    for (KeepColumns::Row row = 0; row < kBlockRows; ++row) differs |= styles[row] ^ styles[0];
    return differs == 0;
}

bool BlockCarriesOnly(const std::int16_t* values, std::int16_t value) {
    std::uint16_t differs = 0;
    for (KeepColumns::Row row = 0; row < kBlockRows; ++row) differs |= static_cast<std::uint16_t>(values[row] ^ value);
    return differs == 0;
}

// What a gather has met so far, in a form that a block of rows is compared with at once: up
// to kListed values, and the style codes whose value is not among them yet. Rows whose
// values are all met add nothing, so a block of them is passed over after a compare of its
// rows with the lists, which the compiler makes wide: no call, no branch and no look-up a
// row. Only a block that holds something new is walked row by row. Each list is compared
// as 1, 2, 4 or 8 entries, the last entry repeated, so that a few values cost few compares.
constexpr std::size_t kListed = 8;
constexpr std::size_t kListedCodes = 4;

struct Met {
    std::size_t count = 0;  // the values listed, or more than kListed
    std::array<std::int16_t, kListed> values{};
    std::size_t unseenCount = 0;  // the style codes listed, or more than kListedCodes
    std::array<KeepColumns::StyleCode, kListedCodes> unseenCodes{};
};

std::size_t Padded(std::size_t count) { return count <= 1 ? 1 : count <= 2 ? 2 : count <= 4 ? 4 : 8; }

template <typename Value, std::size_t kSize>
void Pad(std::array<Value, kSize>& list, std::size_t count) {
    for (std::size_t at = count; at < kSize && count != 0; ++at) list[at] = list[count - 1];
}

// Lists `values` and the codes whose style value `seen` has not seen.
void ListMet(Met& met, const std::vector<std::int32_t>& values, std::span<const std::int16_t> styleValues,
             const SeenValues& seen) {
    met.count = values.size();
    if (met.count == 0 || met.count > kListed) return;
    for (std::size_t at = 0; at < met.count; ++at) met.values[at] = static_cast<std::int16_t>(values[at]);
    Pad(met.values, met.count);
    met.unseenCount = 0;
    for (KeepColumns::StyleCode code = 0; code < styleValues.size() && met.unseenCount <= kListedCodes; ++code) {
        if (seen.Has(styleValues[code])) continue;
        if (met.unseenCount < kListedCodes) met.unseenCodes[met.unseenCount] = code;
        ++met.unseenCount;
    }
    if (met.unseenCount <= kListedCodes) Pad(met.unseenCodes, met.unseenCount);
}

// Whether every row of the block that sets the setting (every row, for a null `masks`)
// carries one of the first kCount values listed.
template <std::size_t kCount>
bool BlockSetsOnlyListed(const std::int16_t* column, const std::uint8_t* masks, std::uint8_t bit, const Met& met) {
    std::uint16_t outside = 0;
    for (KeepColumns::Row row = 0; row < kBlockRows; ++row) {
        const std::int16_t value = column[row];
        std::uint16_t listed = 0;
        for (std::size_t at = 0; at < kCount; ++at) listed |= static_cast<std::uint16_t>(value == met.values[at]);
        const auto sets = masks ? static_cast<std::uint16_t>((masks[row] & bit) != 0) : std::uint16_t{1};
        outside |= sets & static_cast<std::uint16_t>(listed ^ 1u);
    }
    return outside == 0;
}

// Whether no row of the block that leaves the setting unset follows one of the first kCount
// style codes listed.
template <std::size_t kCount>
bool BlockLeavesNoneToListed(const std::uint8_t* masks, const KeepColumns::StyleCode* styles, std::uint8_t bit,
                             const Met& met) {
    std::uint32_t unseen = 0;
    for (KeepColumns::Row row = 0; row < kBlockRows; ++row) {
        const KeepColumns::StyleCode style = styles[row];
        std::uint32_t listed = 0;
        for (std::size_t at = 0; at < kCount; ++at) listed |= static_cast<std::uint32_t>(style == met.unseenCodes[at]);
        unseen |= static_cast<std::uint32_t>((masks[row] & bit) == 0) & listed;
    }
    return unseen == 0;
}

// Whether the block adds nothing to what the gather met (`seen`, listed in `met`): every
// value it carries in effect is listed. An empty `styleValues` passes over the rows that
// leave the setting unset. A block of rows that all set one value costs one compare a row.
bool BlockAddsNothing(const std::int16_t* column, const std::uint8_t* masks, const KeepColumns::StyleCode* styles,
                      std::uint8_t bit, std::span<const std::int16_t> styleValues, const SeenValues& seen,
                      const Met& met) {
    const BlockSets sets = WhichRowsSet(masks, bit);
    if (sets == BlockSets::kAll && BlockCarriesOnly(column, column[0])) return seen.Has(column[0]);
    if (sets == BlockSets::kNone && !styleValues.empty() && BlockFollowsOneStyle(styles)) {
        return seen.Has(styleValues[styles[0]]);
    }
    if (met.count == 0 || met.count > kListed) return false;
    const std::uint8_t* ownOnly = sets == BlockSets::kAll ? nullptr : masks;
    bool setsListed = sets == BlockSets::kNone;
    switch (setsListed ? 0 : Padded(met.count)) {
        case 0:
            break;
        case 1:
            setsListed = BlockSetsOnlyListed<1>(column, ownOnly, bit, met);
            break;
        case 2:
            setsListed = BlockSetsOnlyListed<2>(column, ownOnly, bit, met);
            break;
        case 4:
            setsListed = BlockSetsOnlyListed<4>(column, ownOnly, bit, met);
            break;
        default:
            setsListed = BlockSetsOnlyListed<8>(column, ownOnly, bit, met);
            break;
    }
    if (!setsListed) return false;
    if (sets == BlockSets::kAll || styleValues.empty() || met.unseenCount == 0) return true;
    // Rows of one style that leave the setting unset carry its value.
    if (BlockFollowsOneStyle(styles)) return seen.Has(styleValues[styles[0]]);
    switch (met.unseenCount) {
        case 1:
            return BlockLeavesNoneToListed<1>(masks, styles, bit, met);
        case 2:
            return BlockLeavesNoneToListed<2>(masks, styles, bit, met);
        case 3:
        case 4:
            return BlockLeavesNoneToListed<4>(masks, styles, bit, met);
        default:
            return false;
    }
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

bool KeepColumns::AnyCarriesOther(std::size_t place, Row first, Row count, std::span<const std::int16_t> styleValues,
                                  std::int16_t value) const {
    const std::int16_t* column = fValues[place].data() + first;
    const std::uint8_t* masks = fMasks.data() + first;
    const StyleCode* styles = fStyles.data() + first;
    const std::uint8_t bit = BitOf(place);
    for (Row row = 0; row < count; ++row) {
        if (((masks[row] & bit) ? column[row] : styleValues[styles[row]]) != value) return true;
    }
    return false;
}

void KeepColumns::FillWhereOther(std::size_t place, Row first, Row count, std::span<const std::int16_t> styleValues,
                                 std::int16_t value) {
    std::int16_t* column = fValues[place].data() + first;
    std::uint8_t* masks = fMasks.data() + first;
    const StyleCode* styles = fStyles.data() + first;
    const std::uint8_t bit = BitOf(place);
    for (Row row = 0; row < count; ++row) {
        if (((masks[row] & bit) ? column[row] : styleValues[styles[row]]) == value) continue;
        column[row] = value;
        masks[row] |= bit;
    }
}

std::optional<std::optional<std::int16_t>> KeepColumns::CommonSetting(std::size_t place, Row first, Row count) const {
    const std::int16_t* column = fValues[place].data() + first;
    const std::uint8_t* masks = fMasks.data() + first;
    const std::uint8_t bit = BitOf(place);
    if (count == 0) return std::make_optional(std::optional<std::int16_t>());
    const bool firstSet = (masks[0] & bit) != 0;
    const std::int16_t firstValue = column[0];
    // A block at a time, in loops the compiler makes wide: the masks first, then, where every
    // row sets the setting, the values. Rows that all leave it unset hold the same whatever
    // their values.
    for (Row start = 0; start < count; start += kBlockRows) {
        const Row rows = std::min(kBlockRows, count - start);
        std::uint8_t setEverywhere = 0xFF;
        std::uint8_t setAnywhere = 0;
        for (Row row = start; row < start + rows; ++row) {
            setEverywhere &= masks[row];
            setAnywhere |= masks[row];
        }
        if (firstSet ? !(setEverywhere & bit) : (setAnywhere & bit)) return std::nullopt;
        if (!firstSet) continue;
        std::uint16_t differs = 0;
        for (Row row = start; row < start + rows; ++row)
            differs |= static_cast<std::uint16_t>(column[row] ^ firstValue);
        if (differs != 0) return std::nullopt;
    }
    return std::make_optional(firstSet ? std::optional<std::int16_t>(firstValue) : std::nullopt);
}

void KeepColumns::Restore(std::size_t place, Row first, std::span<const std::int16_t> values,
                          std::span<const std::uint8_t> masks) {
    std::copy(values.begin(), values.end(), fValues[place].begin() + first);
    const std::uint8_t bit = BitOf(place);
    std::uint8_t* rows = fMasks.data() + first;
    for (std::size_t row = 0; row < masks.size(); ++row) {
        rows[row] = static_cast<std::uint8_t>((rows[row] & ~bit) | (masks[row] & bit));
    }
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
    Met met;
    ListMet(met, values, styleValues, seen);
    const Row rows = std::min(count, kBlockRows);
    for (Row row = 0; row < count; row += kBlockRows) {
        // The rows past the last full block are read as the block that ends with the last row,
        // which the rows before them already passed.
        const Row start = first + std::min(row, count - rows);
        const std::int16_t* column = fValues[place].data() + start;
        const std::uint8_t* masks = fMasks.data() + start;
        const StyleCode* styles = fStyles.data() + start;
        if (rows == kBlockRows && BlockAddsNothing(column, masks, styles, bit, styleValues, seen, met)) continue;
        const std::size_t before = values.size();
        for (Row inBlock = 0; inBlock < rows; ++inBlock) {
            const bool sets = (masks[inBlock] & bit) != 0;
            if (!sets && styleValues.empty()) continue;
            const std::int16_t value = sets ? column[inBlock] : styleValues[styles[inBlock]];
            if (!seen.Has(value)) {
                values.push_back(value);
                seen.Mark(value);
            }
        }
        if (values.size() != before) ListMet(met, values, styleValues, seen);
    }
}

}  // namespace vellix
