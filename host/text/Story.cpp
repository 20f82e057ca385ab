/*
 * Turns edits of keep settings, asked for by attribute class, into writes of column rows, keeping
 * what they replaced while the journal records. Public setters check the lock, class, value and
 * rows as far as they apply; WriteSetting, or FillParagraphsWhereOther for scattered rows, then
 * compares, records and writes. That order matters, because Record reads from the columns what the
 * write is about to replace. Reading a paragraph falls from its own row to its chain of styles,
 * then to the default. Changes of paragraphs, styles and bases leave no entry and make the journal
 * forget instead.
 */
#include "text/Story.h"

#include <algorithm>
#include <stdexcept>

#include "text/KeepAttributes.h"
#include "text/StyleChains.h"
#include "vx/ValueGuard.h"

namespace vellix {

namespace {
// The attribute's place in the table, or -1 for a class that is no keep attribute.
int PlaceOf(ClassID attributeClass) {
    // The subtraction is valid only because the found attribute must lie in the array
    // KeepAttributes() returns. The resulting index also picks the column and the mask bit.
    const KeepAttribute* attribute = FindKeepAttribute(attributeClass);
    return attribute ? static_cast<int>(attribute - KeepAttributes().data()) : -1;
}
}  // namespace

// Const, yet gives writable columns: constness does not reach through the fStory reference, so
// readers and writers share this.
KeepColumns& AttributeSet::Columns() const {
    return fIsStyle ? fStory.fContents.StyleColumns() : fStory.fContents.ParagraphColumns();
}

const StoryContents& AttributeSet::Contents() const { return fStory.fContents; }

std::optional<std::int32_t> AttributeSet::GetAttribute(ClassID attributeClass) const {
    const int place = PlaceOf(attributeClass);
    if (place < 0) return std::nullopt;
    const auto at = static_cast<std::size_t>(place);
    // A style stops at its own row and reports nothing from its base; only paragraphs go on to the
    // chain and the default.
    if (fIsStyle) return Columns().Get(at, fRow);
    if (const auto own = Columns().Get(at, fRow)) return own;
    if (const auto styled = fStory.ChainValue(Columns().GetStyle(fRow), at)) return styled;
    return KeepAttributes()[at].defaultValue;
}

std::optional<std::int32_t> AttributeSet::GetOwnAttribute(ClassID attributeClass) const {
    const int place = PlaceOf(attributeClass);
    if (place < 0) return std::nullopt;
    return Columns().Get(static_cast<std::size_t>(place), fRow);
}

void AttributeSet::SetAttribute(ClassID attributeClass, std::int32_t value) {
    const int place = PlaceOf(attributeClass);
    // The range is tested on the full 32-bit value before narrowing: 65537 cast to 16 bits would
    // arrive as 1.
    if (fStory.IsLocked() || place < 0 || !KeepAttributes()[static_cast<std::size_t>(place)].Accepts(value)) return;
    fStory.WriteSetting(Target(), static_cast<std::size_t>(place), fRow, 1, static_cast<std::int16_t>(value));
}

// True means the removal was allowed, not that a value was there: removing an unset setting writes
// nothing and makes no revision.
bool AttributeSet::RemoveAttribute(ClassID attributeClass) {
    const int place = PlaceOf(attributeClass);
    if (!fIsStyle || fStory.IsLocked() || place < 0) return false;
    fStory.WriteSetting(Target(), static_cast<std::size_t>(place), fRow, 1, std::nullopt);
    return true;
}

void Story::Adopt(StoryContents&& contents) {
    if (!fParagraphs.empty() || !fStyles.empty()) throw std::logic_error("a story takes over contents only when empty");
    fContents = std::move(contents);
    // Objects are made in row order, so an object's place in its deque equals its row;
    // GetParagraph and GetStyle rely on that.
    for (KeepColumns::Row row = 0; row < fContents.CountStyles(); ++row) fStyles.emplace_back(*this, row);
    for (KeepColumns::Row row = 0; row < fContents.CountParagraphs(); ++row) fParagraphs.emplace_back(*this, row);
    ChangeStructure();
}

Paragraph& Story::AddParagraph(std::string_view text) {
    Paragraph& added = fParagraphs.emplace_back(*this, fContents.AddParagraph(text, true));
    ChangeStructure();
    return added;
}

void Story::ReserveParagraphs(std::size_t count) { fContents.Reserve(count, 0); }

bool Story::HoldsParagraphs(std::int32_t first, std::int32_t count) const {
    // Subtracting instead of adding first and count avoids overflow. With 10 paragraphs, first 8
    // allows a count up to 2; first 12 leaves -2, which no count of 0 or more satisfies.
    return first >= 0 && count >= 0 && count <= CountParagraphs() - first;
}

bool Story::FillParagraphs(ClassID attributeClass, std::int32_t first, std::int32_t count, std::int32_t value) {
    const int place = PlaceOf(attributeClass);
    if (fLocked || place < 0 || !KeepAttributes()[static_cast<std::size_t>(place)].Accepts(value) ||
        !HoldsParagraphs(first, count)) {
        return false;
    }
    WriteSetting(JournalTarget::kParagraphs, static_cast<std::size_t>(place), static_cast<KeepColumns::Row>(first),
                 static_cast<KeepColumns::Row>(count), static_cast<std::int16_t>(value));
    return true;
}

bool Story::ResetParagraphs(ClassID attributeClass, std::int32_t first, std::int32_t count) {
    const int place = PlaceOf(attributeClass);
    if (fLocked || place < 0 || !HoldsParagraphs(first, count)) return false;
    WriteSetting(JournalTarget::kParagraphs, static_cast<std::size_t>(place), static_cast<KeepColumns::Row>(first),
                 static_cast<KeepColumns::Row>(count), std::nullopt);
    return true;
}

bool Story::FillParagraphsWhereOther(ClassID attributeClass, std::int32_t first, std::int32_t count,
                                     std::int32_t value) {
    const int place = PlaceOf(attributeClass);
    if (fLocked || place < 0 || !KeepAttributes()[static_cast<std::size_t>(place)].Accepts(value) ||
        !HoldsParagraphs(first, count)) {
        return false;
    }
    const auto at = static_cast<std::size_t>(place);
    const auto rows = static_cast<KeepColumns::Row>(first);
    const auto many = static_cast<KeepColumns::Row>(count);
    const auto written = static_cast<std::int16_t>(value);
    // Worked out once for the whole range, so that the passes below look up a row's style code
    // instead of walking its chain.
    const std::vector<std::int16_t> styleValues = StyleValues(attributeClass);
    KeepColumns& columns = fContents.ParagraphColumns();
    // Success without a revision: the rows already carry the value in effect, though some may take
    // it from a style.
    if (!columns.AnyCarriesOther(at, rows, many, styleValues, written)) return true;
    // The entry covers the whole range, also rows that FillWhereOther will skip; writing those
    // back later just restores what they still hold.
    Record(JournalTarget::kParagraphs, at, rows, many, columns.CommonSetting(at, rows, many));
    columns.FillWhereOther(at, rows, many, styleValues, written);
    return true;
}

void Story::SetLocked(bool locked) {
    if (locked == fLocked) return;
    // The lock has no rows, so a present but empty setting is passed to keep Record from copying
    // columns. Record takes the old state from fLocked, which therefore changes only afterwards.
    Record(JournalTarget::kLock, 0, 0, 0, std::make_optional(std::optional<std::int16_t>()));
    fLocked = locked;
}

// Does not look at the lock; callers do. TakeBack depends on this, since an entry it writes back
// may lock the story before older settings are restored.
void Story::WriteSetting(JournalTarget target, std::size_t place, KeepColumns::Row first, KeepColumns::Row count,
                         std::optional<std::int16_t> value) {
    KeepColumns& columns = ColumnsOf(target);
    const auto held = columns.CommonSetting(place, first, count);
    // The outer optional is empty where the rows differ, the inner one where all are unset.
    // Writing 3 over rows that all set 3 ends here; over one row with 3 and one unset it goes on,
    // and the entry gets copies.
    if (held && *held == value) return;
    Record(target, place, first, count, held);
    if (value) {
        columns.Fill(place, first, count, *value);
    } else {
        columns.UnsetRows(place, first, count);
    }
}

void Story::WriteBack(const JournalEntry& entry) {
    if (entry.target == JournalTarget::kLock) {
        SetLocked(entry.lockedBefore);
        return;
    }
    KeepColumns& columns = ColumnsOf(entry.target);
    if (entry.uniform) {
        WriteSetting(entry.target, entry.place, entry.first, entry.count, entry.uniformValue);
        return;
    }
    // Taking back is itself an edit, so the present state is recorded before Restore overwrites
    // it. Rows that differed need their values and masks put back one by one, which a single fill
    // could not do.
    Record(entry.target, entry.place, entry.first, entry.count,
           columns.CommonSetting(entry.place, entry.first, entry.count));
    columns.Restore(entry.place, entry.first, entry.values, entry.masks);
}

void Story::Record(JournalTarget target, std::size_t place, KeepColumns::Row first, KeepColumns::Row count,
                   const std::optional<std::optional<std::int16_t>>& held) {
    if (!fJournal.IsRecording()) {
        // Even without an entry the revision grows and the journal is told of it, because entries
        // are found by their distance from its base.
        fJournal.Forget(++fRevision);
        return;
    }
    // The entry is made and kept before the revision moves on: where memory runs out on the
    // way, the story is as it was, and no revision stands without its entry.
    JournalEntry entry;
    entry.revision = fRevision + 1;
    entry.target = target;
    entry.place = static_cast<std::uint8_t>(place);
    entry.first = first;
    entry.count = count;
    entry.lockedBefore = fLocked;
    if (held) {
        entry.uniformValue = *held;
    } else {
        // Only mixed rows pay for copies of the range; a uniform range of any length is held as
        // one value.
        const KeepColumns& columns = ColumnsOf(target);
        entry.uniform = false;
        const auto values = columns.Values(place).subspan(first, count);
        const auto masks = columns.SetMasks().subspan(first, count);
        entry.values.assign(values.begin(), values.end());
        entry.masks.assign(masks.begin(), masks.end());
    }
    fJournal.Append(std::move(entry));
    ++fRevision;
}

void Story::ChangeStructure() { fJournal.Forget(++fRevision); }

bool Story::TakeBack(std::uint64_t from, std::uint64_t to) {
    const auto since = fJournal.Since(from);
    // The order of the tests matters: both revisions are unsigned, so `to - from` would wrap to a
    // huge number if `to` were smaller. The lock is tested only here, not between entries.
    if (fLocked || !since || to < from || to - from > since->size()) return false;
    // The entries to write back stay in the journal while the writing adds entries of its own
    // and drops older ones; they are found by revision, since their places move.
    const auto& keptAfter = fJournal.fKeptAfter;
    // Taking the smaller mark respects one already set: with 8 in place and `from` at 11, it stays
    // 8.
    const ValueGuard<std::optional<std::uint64_t>> kept(fJournal.fKeptAfter,
                                                        keptAfter ? std::min(*keptAfter, from) : from);
    for (std::uint64_t revision = to; revision > from; --revision) {
        // Entries follow one another without gaps from fBase + 1, so with fBase 10, revision 13 is
        // at index 2. fBase is read anew each round, as it may move while entries are added.
        WriteBack(fJournal.fEntries[static_cast<std::size_t>(revision - fJournal.fBase - 1)]);
    }
    return true;
}

Paragraph* Story::GetParagraph(std::int32_t index) {
    if (index < 0 || index >= CountParagraphs()) return nullptr;
    return &fParagraphs[static_cast<std::size_t>(index)];
}

ParagraphStyle& Story::AddStyle(std::string name) {
    ParagraphStyle& added = fStyles.emplace_back(*this, fContents.AddStyle(std::move(name)));
    ChangeStructure();
    return added;
}

ParagraphStyle* Story::GetStyle(std::int32_t index) {
    if (index < 0 || index >= CountStyles()) return nullptr;
    return &fStyles[static_cast<std::size_t>(index)];
}

std::int32_t Story::FindStyle(std::string_view name) const {
    for (const ParagraphStyle& style : fStyles) {
        if (style.GetName() == name) return style.GetIndex();
    }
    return -1;
}

namespace {
// Shifts by one so that -1, no style, becomes code 0, and index 4 becomes code 5.
KeepColumns::StyleCode CodeOf(std::int32_t style) { return static_cast<KeepColumns::StyleCode>(style + 1); }
std::int32_t StyleOf(KeepColumns::StyleCode code) { return static_cast<std::int32_t>(code) - 1; }
}  // namespace

bool Story::SetParagraphStyle(std::int32_t paragraph, std::int32_t style) {
    if (fLocked || paragraph < 0 || paragraph >= CountParagraphs() || style < -1 || style >= CountStyles())
        return false;
    fContents.ParagraphColumns().SetStyle(static_cast<KeepColumns::Row>(paragraph), CodeOf(style));
    ChangeStructure();
    return true;
}

std::int32_t Story::GetParagraphStyle(std::int32_t paragraph) const {
    if (paragraph < 0 || paragraph >= CountParagraphs()) return -1;
    return StyleOf(ParagraphColumns().GetStyle(static_cast<KeepColumns::Row>(paragraph)));
}

bool Story::SetStyleBase(std::int32_t style, std::int32_t base) {
    if (fLocked || style < 0 || style >= CountStyles() || base < -1 || base >= CountStyles()) return false;
    // The new base is tried on a copy of the codes, so a refused chain never reaches the columns.
    // The walks along chains end only because no cycle gets in.
    std::vector<KeepColumns::StyleCode> bases(StyleColumns().Styles().begin(), StyleColumns().Styles().end());
    bases[static_cast<std::size_t>(style)] = CodeOf(base);
    if (FindStyleChainFault(bases)) return false;
    fContents.StyleColumns().SetStyle(static_cast<KeepColumns::Row>(style), CodeOf(base));
    ChangeStructure();
    return true;
}

std::int32_t Story::GetStyleBase(std::int32_t style) const {
    if (style < 0 || style >= CountStyles()) return -1;
    return StyleOf(StyleColumns().GetStyle(static_cast<KeepColumns::Row>(style)));
}

// Style codes are one above their rows, hence `style - 1`. A chain of codes 2, 5, 0 where only row
// 4 sets the setting gives 5; where none does, it gives 0.
KeepColumns::StyleCode Story::SettingStyleCode(KeepColumns::StyleCode style, std::size_t place) const {
    const KeepColumns& styles = StyleColumns();
    while (style != 0 && !styles.Get(place, style - 1)) style = styles.GetStyle(style - 1);
    return style;
}

std::optional<std::int16_t> Story::ChainValue(KeepColumns::StyleCode style, std::size_t place) const {
    const KeepColumns::StyleCode setting = SettingStyleCode(style, place);
    if (setting == 0) return std::nullopt;
    return StyleColumns().Get(place, setting - 1);
}

std::int32_t Story::GetSettingStyle(std::int32_t paragraph, ClassID attributeClass) const {
    const int place = PlaceOf(attributeClass);
    if (place < 0 || paragraph < 0 || paragraph >= CountParagraphs()) return -1;
    const auto row = static_cast<KeepColumns::Row>(paragraph);
    const auto at = static_cast<std::size_t>(place);
    if (ParagraphColumns().Get(at, row)) return -1;
    // Code 0, no setting style found, turns into -1 by itself.
    return StyleOf(SettingStyleCode(ParagraphColumns().GetStyle(row), at));
}

std::vector<std::int16_t> Story::StyleValues(ClassID attributeClass) const {
    return StyleValues(attributeClass, StyleColumns());
}

// `styles` must have a row for each of the story's styles, since codes up to CountStyles() are
// looked up in it.
std::vector<std::int16_t> Story::StyleValues(ClassID attributeClass, const KeepColumns& styles) const {
    const int place = PlaceOf(attributeClass);
    if (place < 0) return {};
    const auto at = static_cast<std::size_t>(place);
    const auto fallback = static_cast<std::int16_t>(KeepAttributes()[at].defaultValue);
    std::vector<std::int16_t> values(static_cast<std::size_t>(CountStyles()) + 1, fallback);
    // Each style's value is found once: a walk along a chain stops at the first style that
    // sets the setting or whose value is known, and gives every style it passed that value.
    std::vector<bool> known(values.size(), false);
    // Code 0 already holds the default, so a walk that runs off the end of its chain stops there
    // and takes the default.
    known[0] = true;
    std::vector<KeepColumns::StyleCode> walk;
    for (KeepColumns::StyleCode code = 1; code < values.size(); ++code) {
        KeepColumns::StyleCode along = code;
        walk.clear();
        while (!known[along]) {
            if (const auto own = styles.Get(at, along - 1)) {
                values[along] = *own;
                known[along] = true;
                break;
            }
            walk.push_back(along);
            along = styles.GetStyle(along - 1);
        }
        // With style 1 based on 2, 2 on 3, and only 3 setting 7, the walk from 1 passes 1 and 2
        // and gives both 7; later rounds find all three known.
        for (const KeepColumns::StyleCode passed : walk) {
            values[passed] = values[along];
            known[passed] = true;
        }
    }
    return values;
}

}  // namespace vellix
