// A story: its paragraphs, each carrying all six keep attributes, its paragraph styles,
// which may leave any of them unset, and whether it is locked against changes.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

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
    AttributeSet(const Story& story, bool isStyle);
    ~AttributeSet() = default;

private:
    const Story& fStory;
    // By the attribute's place in the table of keep attributes; every value fits 16 bits.
    std::array<std::int16_t, 6> fValues{};
    std::uint8_t fSetMask = 0;
    bool fIsStyle;
};

class Paragraph final : public AttributeSet {
public:
    // The text lies in the story's text store.
    Paragraph(const Story& story, std::string_view text) : AttributeSet(story, false), fText(text) {}
    std::string_view GetText() const { return fText; }

private:
    std::string_view fText;
};

class ParagraphStyle final : public AttributeSet {
public:
    ParagraphStyle(const Story& story, std::string name) : AttributeSet(story, true), fName(std::move(name)) {}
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

    void SetLocked(bool locked) { fLocked = locked; }
    bool IsLocked() const { return fLocked; }

private:
    TextStore fTexts;
    std::deque<Paragraph> fParagraphs;
    std::deque<ParagraphStyle> fStyles;
    bool fLocked = false;
};

}  // namespace vellix
