// A document: a story and what the user has selected in it (some of its paragraphs, one
// of its styles, or nothing). Vellix's text selection follows the current document
// through its listener.
#pragma once

#include <string>
#include <vector>

#include "text/Story.h"

namespace vellix {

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
    // In the order selected.
    const std::vector<std::int32_t>& GetSelectedParagraphs() const { return fParagraphs; }
    // -1 unless a style is selected.
    std::int32_t GetSelectedStyle() const { return fStyle; }

    // Indexes outside the story and repeats are dropped; if none is left, nothing is
    // selected.
    void SelectParagraphs(const std::vector<std::int32_t>& indexes);
    // An index outside the story's styles selects nothing.
    void SelectStyle(std::int32_t index);
    void SelectNothing();

    // One listener at a time; null for none. Not owned.
    void SetListener(Listener* listener) { fListener = listener; }
    Listener* GetListener() const { return fListener; }

private:
    void Selected();

    std::string fName;
    Story fStory;
    std::vector<std::int32_t> fParagraphs;
    std::int32_t fStyle = -1;
    Listener* fListener = nullptr;
};

}  // namespace vellix
