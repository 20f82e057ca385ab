// Vellix's marks of the current document (kTextMarksIID on the application object, beside
// kTextSelectionIID): of its story, which Vellix can take back to a mark, and of what is
// selected in it. For a plug-in that writes settings for a while and may have to take all
// of them back, as a dialog that previews its settings does, and that must know whether the
// items it edits are still the selected ones.
#pragma once

#include <cstdint>

#include "vx/IDtUnknown.h"

class ITextMarks : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kTextMarksIID;

    // A mark of the current story as it is now; Vellix keeps every later edit of it until
    // another mark is made. 0 when there is no current document.
    virtual std::uint64_t MarkStory() = 0;  // 3
    // Takes back every edit of the current story since the mark, as edits of Vellix's own; the
    // selection's observers are not told. False, changing nothing, for a mark of another
    // story or of none, while the story is locked, or where Vellix no longer holds the edits.
    virtual bool16 TakeBackTo(std::uint64_t mark) = 0;  // 4
    // A mark of the selected items: the same until other items, the same items in another
    // order, or another document are selected.
    virtual std::uint64_t MarkSelection() = 0;  // 5
};
