// What a user does to Vellix's controls, for tests and the console. Each action reaches
// the control as the user's would, through its own operations with both flags set, so
// that its observers hear the real control's notifications. Controls that are hidden or
// disabled, or of another kind, take no action: the call returns false (not accepted).
#pragma once

#include <cstdint>
#include <span>

#include "vx/DtString.h"
#include "vx/IDtUnknown.h"
#include "vx/UIDList.h"

namespace vellix {

// A check box toggles (a mixed one turns on), a radio button turns on (and stays on when
// it is on already: other buttons of its group are their observers' business), a push
// button broadcasts kControlTurnedOnMsg under kButtonKindIID.
bool ClickControl(IDtUnknown* widget);

struct EntryResult {
    bool accepted = false;
    DtString refusal;  // the message the box shows for a refused entry, else empty
};

// Types `text` into an edit box (a widget with kEditBoxDataIID; labels and buttons take no
// typing) and commits it. A numeric box refuses what its
// validation refuses ("Enter a value between 0 and 5.") and keeps its previous text;
// text beyond the box's maximum length is refused too.
EntryResult TypeText(IDtUnknown* editBox, const DtString& text);

enum class ArrowKey { kUp, kDown };
// Steps the number of a numeric box by its small or large step, validated like typing;
// an empty box steps from 0.
EntryResult PressArrowKey(IDtUnknown* editBox, ArrowKey key, bool largeStep);

// Picks the drop-down's entry at `index`.
bool PickEntry(IDtUnknown* dropDown, std::int32_t index);

// Selects exactly these items of a list box (none for an empty span), as one change.
// Several items need a list with multiple selection.
bool SelectItems(IDtUnknown* listBox, std::span<const std::int32_t> indexes);

// Sets the objects a UID-list control stands for.
bool ChooseObjects(IDtUnknown* control, const UIDList& objects);

}  // namespace vellix
