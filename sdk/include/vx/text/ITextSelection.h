// Vellix's text selection (kTextSelectionIID on the application object): the paragraphs,
// or the paragraph style, that the user is editing. The application object's subject
// broadcasts kSelectionChangedMsg under kTextSelectionIID when the selection changes, and
// kDocumentChangedMsg when the selected items' attributes changed.
#pragma once

#include <optional>

#include "vx/DtString.h"
#include "vx/IDtUnknown.h"

// The attributes of one paragraph or style, owned by the story. Values are carried as
// 32-bit numbers: 0 or 1 for boolean attributes.
class ITextAttributes {
public:
    // Unset attributes (possible on styles only) have no value.
    virtual std::optional<std::int32_t> GetAttribute(ClassID attributeClass) const = 0;
    virtual void SetAttribute(ClassID attributeClass, std::int32_t value) = 0;
    // False where the item must carry the attribute (a paragraph).
    virtual bool RemoveAttribute(ClassID attributeClass) = 0;

protected:
    ~ITextAttributes() = default;
};

class ITextSelection : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kTextSelectionIID;

    enum class Kind : std::int32_t { kNothing = 0, kParagraphs = 1, kStyle = 2 };
    virtual Kind GetKind() = 0;                               // 3
    virtual std::int32_t CountItems() = 0;                    // 4
    // Not owned; valid until the selection or the story changes.
    virtual ITextAttributes* GetItem(std::int32_t index) = 0;  // 5
    // The story is locked: its attributes may not be changed.
    virtual bool16 IsReadOnly() = 0;                          // 6
    // The items may leave attributes unset (a paragraph style).
    virtual bool16 AllowsUnset() = 0;                         // 7
    virtual DtString Describe() = 0;                          // 8
    // Tells the selection's observers that the items' attributes changed.
    virtual void NotifyChanged() = 0;                         // 9
};
