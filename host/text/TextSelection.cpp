/*
 * Answers what is selected by asking the current document at each call, and tells observers when
 * that changes. It holds a plain pointer and registers as the document's listener, so that
 * DocumentClosing can clear the pointer. SetDocument, SelectionChanged and DocumentClosing raise
 * their counters first and then go through Broadcast, so an observer that reads a counter during
 * the message sees the new number.
 */
#include "text/TextSelection.h"

#include <string>

#include "vx/ISubject.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {
namespace {
TextSelection* VellixSelection(IDtUnknown* application) {
    InterfacePtr<ITextSelection> selection(application);
    // The selection is part of the application object, which the caller holds.
    return dynamic_cast<TextSelection*>(selection.get());
}
}  // namespace

TextSelection::TextSelection(IDtUnknown* owner) : ImplementationOf(owner) {}

// Ends as part of the application object, so it tells no one; the document forgets it.
TextSelection::~TextSelection() {
    if (fDocument) fDocument->SetListener(nullptr);
}

ITextSelection::Kind TextSelection::GetKind() { return fDocument ? fDocument->GetSelectionKind() : Kind::kNothing; }

std::int32_t TextSelection::CountItems() {
    switch (GetKind()) {
        case Kind::kParagraphs:
            return fDocument->CountSelectedParagraphs();
        case Kind::kStyle:
            return 1;
        case Kind::kNothing:
            break;
    }
    return 0;
}

ITextAttributes* TextSelection::GetItem(std::int32_t index) {
    // With no document CountItems is 0, so every index is turned away here and fDocument is not
    // null below.
    if (index < 0 || index >= CountItems()) return nullptr;
    Story& story = fDocument->GetStory();
    if (GetKind() == Kind::kStyle) return story.GetStyle(fDocument->GetSelectedStyle());
    return story.GetParagraph(fDocument->GetSelectedParagraph(index));
}

bool16 TextSelection::IsReadOnly() { return ToBool16(fDocument && fDocument->GetStory().IsLocked()); }

bool16 TextSelection::AllowsUnset() { return ToBool16(GetKind() == Kind::kStyle); }

DtString TextSelection::Describe() {
    std::string text;
    switch (GetKind()) {
        case Kind::kNothing:
            text = "nothing selected";
            break;
        case Kind::kParagraphs: {
            const std::int32_t count = CountItems();
            text = std::to_string(count) + (count == 1 ? " paragraph" : " paragraphs") + " of \"" +
                   fDocument->GetName() + "\"";
            break;
        }
        case Kind::kStyle:
            text = "paragraph style \"" + fDocument->GetStory().GetStyle(fDocument->GetSelectedStyle())->GetName() +
                   "\" of \"" + fDocument->GetName() + "\"";
            break;
    }
    return DtString::FromUTF8(text);
}

void TextSelection::NotifyChanged() { Broadcast(kDocumentChangedMsg); }

void TextSelection::SetDocument(Document* document) {
    // Setting the same document again counts nothing and broadcasts nothing.
    if (document == fDocument) return;
    // The old document is let go first, so that its changes no longer reach this selection.
    if (fDocument) fDocument->SetListener(nullptr);
    fDocument = document;
    if (fDocument) {
        fDocument->SetListener(this);
        // Taken now so that the next SelectionChanged compares with this document's generation,
        // not the previous one's.
        fItemsGeneration = fDocument->ItemsGeneration();
    }
    ++fItemChanges;
    ++fDocumentChanges;
    Broadcast(kSelectionChangedMsg);
}

void TextSelection::SelectionChanged(Document& document) {
    // With 4 remembered, a call at generation 4 means the same items again and raises only
    // fSelectionChanges, in Broadcast; a call at 5 raises fItemChanges too.
    if (document.ItemsGeneration() != fItemsGeneration) {
        fItemsGeneration = document.ItemsGeneration();
        ++fItemChanges;
    }
    Broadcast(kSelectionChangedMsg);
}

void TextSelection::DocumentClosing(Document&) {
    fDocument = nullptr;
    ++fItemChanges;
    ++fDocumentChanges;
    Broadcast(kSelectionChangedMsg);
}

void TextSelection::Broadcast(MessageID change) {
    // NotifyChanged's message leaves this count alone. For a selection change it grows even where
    // the owner has no subject to broadcast on.
    if (change == kSelectionChangedMsg) ++fSelectionChanges;
    InterfacePtr<ISubject> subject(GetOwner());
    if (subject) subject->Broadcast(change, kTextSelectionIID, static_cast<ITextSelection*>(this));
}

bool SetCurrentDocument(IDtUnknown* application, Document* document) {
    TextSelection* selection = VellixSelection(application);
    if (!selection) return false;
    selection->SetDocument(document);
    return true;
}

Document* GetCurrentDocument(IDtUnknown* application) {
    TextSelection* selection = VellixSelection(application);
    // Null both where the application has no Vellix selection and where that selection has no
    // document.
    return selection ? selection->GetDocument() : nullptr;
}

}  // namespace vellix
