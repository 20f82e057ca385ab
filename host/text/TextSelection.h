// Vellix's text selection (kTextSelectionIID on the application object): what the user
// has selected in the current document. Every change of what is selected, and a new or
// closed current document, is broadcast as kSelectionChangedMsg on the application
// object's subject under kTextSelectionIID, with the selection as data; NotifyChanged
// broadcasts kDocumentChangedMsg the same way.
#pragma once

#include "text/Document.h"
#include "vx/ImplementationOf.h"
#include "vx/text/ITextSelection.h"

namespace vellix {

class TextSelection final : public ImplementationOf<ITextSelection>, private Document::Listener {
public:
    explicit TextSelection(IDtUnknown* owner);
    ~TextSelection();
    TextSelection(const TextSelection&) = delete;
    TextSelection& operator=(const TextSelection&) = delete;

    Kind GetKind() override;
    std::int32_t CountItems() override;
    ITextAttributes* GetItem(std::int32_t index) override;
    bool16 IsReadOnly() override;
    bool16 AllowsUnset() override;
    DtString Describe() override;
    void NotifyChanged() override;

    // Null: no document, nothing selected.
    void SetDocument(Document* document);
    Document* GetDocument() const { return fDocument; }
    // Grows with every change of what is selected or of the current document.
    std::uint64_t CountSelectionChanges() const { return fSelectionChanges; }
    // Grows only when other items are selected, or the same in another order, or the
    // current document changes: not when the same items are selected again.
    std::uint64_t CountItemChanges() const { return fItemChanges; }
    // Grows when another document, or none, becomes current.
    std::uint64_t CountDocumentChanges() const { return fDocumentChanges; }

private:
    void SelectionChanged(Document& document) override;
    void DocumentClosing(Document& document) override;
    void Broadcast(MessageID change);

    Document* fDocument = nullptr;
    std::uint64_t fSelectionChanges = 0;
    std::uint64_t fItemChanges = 0;
    std::uint64_t fDocumentChanges = 0;
    std::uint64_t fItemsGeneration = 0;  // of the document, when last told
};

// Makes `document` the application's current document (null for none). False when the
// application object has no Vellix text selection.
bool SetCurrentDocument(IDtUnknown* application, Document* document);
Document* GetCurrentDocument(IDtUnknown* application);

}  // namespace vellix
