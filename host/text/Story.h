// A story: its paragraphs, its paragraph styles, and whether it is locked against changes.
// A paragraph may follow a style, and a style may be based on another. A setting of a
// paragraph is in effect its own where it sets it, else the first value set along its style
// and the styles that one is based on, else the attribute's default. The settings of
// paragraphs and of styles lie in two sets of columns of the story, so that a pass over a
// selection reads them without a call a paragraph.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "text/KeepColumns.h"
#include "text/StoryContents.h"
#include "text/StoryJournal.h"
#include "vx/text/ITextSelection.h"

namespace vellix {

class Story;

// The keep attributes of a paragraph or a style. Changes are ignored while the story is
// locked, for classes other than the six, and for values outside an attribute's range.
class AttributeSet : public ITextAttributes {
public:
    // A paragraph's value in effect; a style's own, or nothing where it leaves it unset.
    std::optional<std::int32_t> GetAttribute(ClassID attributeClass) const override;
    // What the paragraph or style sets itself.
    std::optional<std::int32_t> GetOwnAttribute(ClassID attributeClass) const;
    // Only a style's setting may be removed here; Story::ResetParagraphs takes back a
    // paragraph's.
    void SetAttribute(ClassID attributeClass, std::int32_t value) override;
    bool RemoveAttribute(ClassID attributeClass) override;

protected:
    // Row `row` of the story's paragraphs or styles.
    AttributeSet(Story& story, bool isStyle, KeepColumns::Row row) : fStory(story), fIsStyle(isStyle), fRow(row) {}
    ~AttributeSet() = default;

    const StoryContents& Contents() const;

    KeepColumns::Row GetRow() const { return fRow; }

private:
    KeepColumns& Columns() const;
    JournalTarget Target() const { return fIsStyle ? JournalTarget::kStyle : JournalTarget::kParagraphs; }

    Story& fStory;
    bool fIsStyle;
    KeepColumns::Row fRow;  // in the story's columns of paragraphs or of styles
};

// What a paragraph has lies in the story's contents; the object stands for its row.
class Paragraph final : public AttributeSet {
public:
    Paragraph(Story& story, KeepColumns::Row row) : AttributeSet(story, false, row) {}
    // Valid until a paragraph is added.
    std::string_view GetText() const { return Contents().Text(GetRow()); }
    std::int32_t GetIndex() const { return static_cast<std::int32_t>(GetRow()); }
};

class ParagraphStyle final : public AttributeSet {
public:
    ParagraphStyle(Story& story, KeepColumns::Row row) : AttributeSet(story, true, row) {}
    const std::string& GetName() const { return Contents().StyleName(GetRow()); }
    std::int32_t GetIndex() const { return static_cast<std::int32_t>(GetRow()); }
};

// Paragraphs and styles keep their addresses while the story lives. Every write of a keep
// setting or of the lock goes through one place, which tells the journal what it replaced
// (once the journal has started); a write that changes nothing is no edit and makes no
// revision.
class Story {
public:
    Story() = default;
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    // Takes over the paragraphs and styles of `contents`, whose style codes name its own
    // styles and whose chains of bases FindStyleChainFault finds no fault in, as the story
    // readers check. The story must hold no paragraph or style yet.
    void Adopt(StoryContents&& contents);
    const StoryContents& Contents() const { return fContents; }

    // With every attribute at its default.
    Paragraph& AddParagraph(std::string_view text);
    std::int32_t CountParagraphs() const { return static_cast<std::int32_t>(fParagraphs.size()); }
    // Null outside the story.
    Paragraph* GetParagraph(std::int32_t index);

    ParagraphStyle& AddStyle(std::string name);
    std::int32_t CountStyles() const { return static_cast<std::int32_t>(fStyles.size()); }
    ParagraphStyle* GetStyle(std::int32_t index);
    // The first style of that name, or -1.
    std::int32_t FindStyle(std::string_view name) const;

    // The style a paragraph follows, or -1 for none. False, changing nothing, for a paragraph
    // or style outside the story, or while the story is locked.
    bool SetParagraphStyle(std::int32_t paragraph, std::int32_t style);
    std::int32_t GetParagraphStyle(std::int32_t paragraph) const;
    // The style a style is based on, or -1 for none. False, changing nothing, also where the
    // base is the style itself or based on it, or where a chain of bases would grow longer than
    // kMaxStyleChain (StyleChains.h).
    bool SetStyleBase(std::int32_t style, std::int32_t base);
    std::int32_t GetStyleBase(std::int32_t style) const;
    // The style whose setting a paragraph takes, or -1 where the paragraph sets it itself or
    // no style along its chain sets it.
    std::int32_t GetSettingStyle(std::int32_t paragraph, ClassID attributeClass) const;
    // For every style code of ParagraphColumns (0 for no style, 1 + a style's index), the
    // value a paragraph of that style that leaves the setting unset takes: one pass over the
    // styles, for a pass over many paragraphs. Empty for a class that is no keep attribute.
    std::vector<std::int16_t> StyleValues(ClassID attributeClass) const;
    // The same for the styles' own settings as `styleColumns` holds them, such as a copy of
    // StyleColumns() from before an edit: the story's styles, their bases and the defaults.
    std::vector<std::int16_t> StyleValues(ClassID attributeClass, const KeepColumns& styleColumns) const;
    // Room for `count` paragraphs in all, before a long story is added.
    void ReserveParagraphs(std::size_t count);

    void SetLocked(bool locked);
    bool IsLocked() const { return fLocked; }

    // The settings by row: paragraph `index` is row `index` of ParagraphColumns, style
    // `index` row `index` of StyleColumns.
    const KeepColumns& ParagraphColumns() const { return fContents.ParagraphColumns(); }
    const KeepColumns& StyleColumns() const { return fContents.StyleColumns(); }
    // Sets one setting of `count` paragraphs from `first` on, as SetAttribute does for each.
    // False, changing nothing, where SetAttribute would refuse it or the rows lie outside the
    // story.
    bool FillParagraphs(ClassID attributeClass, std::int32_t first, std::int32_t count, std::int32_t value);
    // Takes back the paragraphs' own setting, so that they follow their style in it again;
    // false as FillParagraphs is.
    bool ResetParagraphs(ClassID attributeClass, std::int32_t first, std::int32_t count);
    // As FillParagraphs, but only for the paragraphs that carry another value in effect: one
    // that takes the value from its style goes on following it.
    bool FillParagraphsWhereOther(ClassID attributeClass, std::int32_t first, std::int32_t count, std::int32_t value);
    // Grows with every change of a setting, of the lock, or of the paragraphs and styles, so
    // that what was read from the story can be known to be current.
    std::uint64_t GetRevision() const { return fRevision; }

    // The record of the edits, from the revision at which it started. Contents adopted, a
    // paragraph or style added, or a paragraph's style or a style's base set, make a revision
    // the journal cannot take back: it forgets what came before (only loading does these).
    const StoryJournal& Journal() const { return fJournal; }
    StoryJournal& Journal() { return fJournal; }
    void StartJournal() { fJournal.Start(); }
    // Writes back, newest first, what the edits after revision `from` up to `to` replaced,
    // each as an edit of its own. False, changing nothing, while the story is locked or where
    // the journal no longer holds those edits.
    bool TakeBack(std::uint64_t from, std::uint64_t to);

private:
    friend class AttributeSet;

    // The first style along the chain from `style` on that sets the setting, or 0.
    KeepColumns::StyleCode SettingStyleCode(KeepColumns::StyleCode style, std::size_t place) const;
    // The first value set along the chain of styles from `style` on.
    std::optional<std::int16_t> ChainValue(KeepColumns::StyleCode style, std::size_t place) const;
    // The rows `first` to `first + count - 1` lie in the story's paragraphs.
    bool HoldsParagraphs(std::int32_t first, std::int32_t count) const;
    KeepColumns& ColumnsOf(JournalTarget target) {
        return target == JournalTarget::kStyle ? fContents.StyleColumns() : fContents.ParagraphColumns();
    }
    // The writes of settings: `count` rows from `first` of setting `place` take `value`
    // (none: unset), or what `entry` says they held.
    void WriteSetting(JournalTarget target, std::size_t place, KeepColumns::Row first, KeepColumns::Row count,
                      std::optional<std::int16_t> value);
    void WriteBack(const JournalEntry& entry);
    // Every write comes here first: the next revision, and in the journal what the rows held
    // (`held` where they all held the same) or the lock.
    void Record(JournalTarget target, std::size_t place, KeepColumns::Row first, KeepColumns::Row count,
                const std::optional<std::optional<std::int16_t>>& held);
    // A revision that the journal cannot take back.
    void ChangeStructure();

    StoryContents fContents;
    std::uint64_t fRevision = 0;
    StoryJournal fJournal;
    std::deque<Paragraph> fParagraphs;
    std::deque<ParagraphStyle> fStyles;
    bool fLocked = false;
};

}  // namespace vellix
