// A document: a story and what the user has selected in it (some of its paragraphs, one
// of its styles, or nothing). Vellix's text selection follows the current document
// through its listener.
#pragma once

#include <string>
#include <vector>

#include "text/Story.h"

namespace vellix {

// Paragraphs `first` to `first + count - 1`.
struct ParagraphRange {
    std::int32_t first;
    std::int32_t count;

    bool operator==(const ParagraphRange&) const = default;
};

class Document {
public:
    class Listener {
    public:
        // After every selecting call, also one that selects what was selected already.
        virtual void SelectionChanged(Document& document) = 0;
        virtual void DocumentClosing(Document& document) = 0;

    protected:
        ~Listener() = default;
    };

    explicit Document(std::string name);
    // Tells the listener, which must let go of the document.
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const std::string& GetName() const { return fName; }
    Story& GetStory() { return fStory; }

    ITextSelection::Kind GetSelectionKind() const;
    // In the order selected, as runs of neighbouring paragraphs.
    const std::vector<ParagraphRange>& GetSelectedRanges() const { return fRanges; }
    std::int32_t CountSelectedParagraphs() const { return fCount; }
    // The paragraph selected `position`-th, or -1 outside the selection.
    std::int32_t GetSelectedParagraph(std::int32_t position) const;
    // In the order selected.
    std::vector<std::int32_t> GetSelectedParagraphs() const;
    // -1 unless a style is selected.
    std::int32_t GetSelectedStyle() const { return fStyle; }

    // Indexes outside the story and repeats are dropped; if none is left, nothing is
    // selected.
    void SelectParagraphs(const std::vector<std::int32_t>& indexes);
    // The same for the paragraphs of the ranges, in their order; ranges in ascending order
    // apart from each other, such as all of a long story, are taken as they are.
    void SelectParagraphRanges(const std::vector<ParagraphRange>& ranges);
    // Tells the listener that the selection changed, keeping what is selected: what it holds,
    // or what may be done with it, changed.
    void SelectAgain() { Tell(); }
    // Grows when a selecting call selects other items than before, or the same in another
    // order, and not when it selects the same again.
    std::uint64_t ItemsGeneration() const { return fItemsGeneration; }
    // An index outside the story's styles selects nothing.
    void SelectStyle(std::int32_t index);
    void SelectNothing();

    // One listener at a time; null for none. Not owned.
    void SetListener(Listener* listener) { fListener = listener; }
    Listener* GetListener() const { return fListener; }

private:
    // Keeps what was selected, for Selected to compare.
    void ClearSelection();
    void Selected();
    void Tell();

    std::string fName;
    Story fStory;
    std::vector<ParagraphRange> fRanges;
    // Where each range begins in the order selected, for finding a position in them.
    std::vector<std::int32_t> fRangePositions;
    std::int32_t fCount = 0;
    std::int32_t fStyle = -1;
    std::vector<ParagraphRange> fRangesBefore;
    std::int32_t fStyleBefore = -1;
    std::uint64_t fItemsGeneration = 0;
    Listener* fListener = nullptr;
};

}  // namespace vellix
