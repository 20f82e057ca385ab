// The keep settings of a story's paragraphs, or of its styles, kept as columns: one column
// of 16-bit values for each keep attribute, by the attribute's place in the table of keep
// attributes, one column of masks saying which settings a row sets, and one column naming
// each row's style (for a paragraph, the style it follows; for a style, the style it is
// based on). Reading one setting of many rows is a pass over one column, which the compiler
// turns into wide loads; where a row leaves the setting unset, the same pass reads its
// style's value from a small table made once for the pass.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vellix {

class SeenValues;

class KeepColumns {
public:
    static constexpr std::size_t kSettings = 6;
    using Row = std::uint32_t;

    // A row's style: 0 for none, 1 + the style's index otherwise.
    using StyleCode = std::uint32_t;

    // A row with every setting at its attribute's default, or with none set, and no style.
    Row Add(bool withDefaults);
    std::size_t CountRows() const { return fMasks.size(); }
    void Reserve(std::size_t rows);

    std::optional<std::int16_t> Get(std::size_t place, Row row) const {
        if (!(fMasks[row] & (1u << place))) return std::nullopt;
        return fValues[place][row];
    }
    void Set(std::size_t place, Row row, std::int16_t value);
    void Unset(std::size_t place, Row row);
    // The setting `place` of every row from `first` on for `count` rows.
    void Fill(std::size_t place, Row first, Row count, std::int16_t value);
    // Unsets the setting `place` of every row from `first` on for `count` rows.
    void UnsetRows(std::size_t place, Row first, Row count);
    // Whether a row from `first` on for `count` rows carries in effect another value of
    // setting `place` than `value`: its own, or where it leaves the setting unset,
    // `styleValues[its style code]`.
    bool AnyCarriesOther(std::size_t place, Row first, Row count, std::span<const std::int16_t> styleValues,
                         std::int16_t value) const;
    // Sets the setting of those rows, and of no other.
    void FillWhereOther(std::size_t place, Row first, Row count, std::span<const std::int16_t> styleValues,
                        std::int16_t value);

    // What every row from `first` on for `count` rows holds of setting `place`: a value, or
    // none where they all leave it unset; nothing where the rows differ.
    std::optional<std::optional<std::int16_t>> CommonSetting(std::size_t place, Row first, Row count) const;
    // Writes back setting `place` of the rows from `first` on as `values` and `masks`, copied
    // from Values(place) and SetMasks(), hold it: only the setting's own bit of each mask.
    void Restore(std::size_t place, Row first, std::span<const std::int16_t> values,
                 std::span<const std::uint8_t> masks);

    StyleCode GetStyle(Row row) const { return fStyles[row]; }
    void SetStyle(Row row, StyleCode style) { fStyles[row] = style; }

    // Appends to `values` the values of setting `place` that the rows from `first` on for
    // `count` rows set and `seen` has not seen yet, in order of first appearance, and marks
    // them seen. A value is marked only once it is in `values`, also when appending throws.
    void GatherDistinct(std::size_t place, Row first, Row count, SeenValues& seen,
                        std::vector<std::int32_t>& values) const;
    // The same for the values the rows carry in effect: a row that leaves the setting unset
    // carries `styleValues[its style code]`, which must have an entry for every code in the
    // rows.
    void GatherEffective(std::size_t place, Row first, Row count, std::span<const std::int16_t> styleValues,
                         SeenValues& seen, std::vector<std::int32_t>& values) const;

    std::span<const std::int16_t> Values(std::size_t place) const { return fValues[place]; }
    std::span<const std::uint8_t> SetMasks() const { return fMasks; }
    std::span<const StyleCode> Styles() const { return fStyles; }

private:
    // An empty `styleValues` passes over the rows that leave the setting unset.
    void Gather(std::size_t place, Row first, Row count, std::span<const std::int16_t> styleValues, SeenValues& seen,
                std::vector<std::int32_t>& values) const;

    std::array<std::vector<std::int16_t>, kSettings> fValues;
    std::vector<std::uint8_t> fMasks;  // bit `place` set: the row sets that setting
    std::vector<StyleCode> fStyles;
};

// Which of the 65 536 16-bit values a gather has met: a bitmap of 8 KiB.
class SeenValues {
public:
    bool Has(std::int16_t value) const { return (fWords[Word(value)] & Bit(value)) != 0; }
    void Mark(std::int16_t value) { fWords[Word(value)] |= Bit(value); }
    // Forgets the values, so that the next gather can use the bitmap again without clearing
    // all of it.
    void Forget(std::span<const std::int32_t> values) {
        for (const std::int32_t value : values) {
            fWords[Word(static_cast<std::int16_t>(value))] &= ~Bit(static_cast<std::int16_t>(value));
        }
    }

private:
    static std::size_t Word(std::int16_t value) { return static_cast<std::uint16_t>(value) >> 6u; }
    static std::uint64_t Bit(std::int16_t value) {
        return std::uint64_t{1} << (static_cast<std::uint16_t>(value) & 63u);
    }

    std::array<std::uint64_t, 65536 / 64> fWords{};
};

}  // namespace vellix
