// A story: its paragraphs, each carrying all six keep attributes, its paragraph styles,
// which may leave any of them unset, and whether it is locked against changes. The settings
// of paragraphs and of styles lie in two sets of columns of the story, so that a pass over a
// selection reads them without a call a paragraph.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "text/KeepColumns.h"
#include "text/TextStore.h"
#include "vx/text/ITextSelection.h"

namespace vellix {

class Story;

// The keep attributes of a paragraph or a style. Changes are ignored while the story is
// locked, for classes other than the six, and for values outside an attribute's range.
class AttributeSet : public ITextAttributes {
public:
    std::optional<std::int32_t> GetAttribute(ClassID attributeClass) const override;
    void SetAttribute(ClassID attributeClass, std::int32_t value) override;
    bool RemoveAttribute(ClassID attributeClass) override;

protected:
    // Paragraphs start with every attribute at its default, styles with none set.
    AttributeSet(Story& story, bool isStyle);
    ~AttributeSet() = default;

private:
    KeepColumns& Columns() const;

    Story& fStory;
    bool fIsStyle;
    KeepColumns::Row fRow;  // in the story's columns of paragraphs or of styles
};

class Paragraph final : public AttributeSet {
public:
    // The text lies in the story's text store.
    Paragraph(Story& story, std::string_view text) : AttributeSet(story, false), fText(text) {}
    std::string_view GetText() const { return fText; }

private:
    std::string_view fText;
};

class ParagraphStyle final : public AttributeSet {
public:
    ParagraphStyle(Story& story, std::string name) : AttributeSet(story, true), fName(std::move(name)) {}
    const std::string& GetName() const { return fName; }

private:
    std::string fName;
};

// Paragraphs and styles keep their addresses while the story lives.
class Story {
public:
    Story() = default;
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    Paragraph& AddParagraph(std::string_view text);
    std::int32_t CountParagraphs() const { return static_cast<std::int32_t>(fParagraphs.size()); }
    // Null outside the story.
    Paragraph* GetParagraph(std::int32_t index);

    ParagraphStyle& AddStyle(std::string name);
    std::int32_t CountStyles() const { return static_cast<std::int32_t>(fStyles.size()); }
    ParagraphStyle* GetStyle(std::int32_t index);
    // Room for `count` paragraphs in all, before a long story is added.
    void ReserveParagraphs(std::size_t count);

    void SetLocked(bool locked) { fLocked = locked; }
    bool IsLocked() const { return fLocked; }

    // The settings by row: paragraph `index` is row `index` of ParagraphColumns, style
    // `index` row `index` of StyleColumns.
    const KeepColumns& ParagraphColumns() const { return fParagraphColumns; }
    const KeepColumns& StyleColumns() const { return fStyleColumns; }
    // Sets one setting of `count` paragraphs from `first` on, as SetAttribute does for each.
    // False, changing nothing, where SetAttribute would refuse it or the rows lie outside the
    // story.
    bool FillParagraphs(ClassID attributeClass, std::int32_t first, std::int32_t count, std::int32_t value);
    // Grows with every change of a setting, paragraph or style, so that what was read from
    // the story can be known to be current.
    std::uint64_t GetRevision() const { return fRevision; }

private:
    friend class AttributeSet;

    TextStore fTexts;
    KeepColumns fParagraphColumns;
    KeepColumns fStyleColumns;
    std::uint64_t fRevision = 0;
    std::deque<Paragraph> fParagraphs;
    std::deque<ParagraphStyle> fStyles;
    bool fLocked = false;
};

}  // namespace vellix
