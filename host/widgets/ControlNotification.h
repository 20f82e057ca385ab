// How a control tells the world that it changed: its own subject broadcasts the change at
// once under each of the control's state interfaces.
#pragma once

#include <initializer_list>

#include "vx/IDtUnknown.h"

namespace vellix {

// Broadcasts `change` on the widget's subject under each protocol the widget has, in the
// order given; nothing when the widget has no subject.
void NotifyControlChange(IDtUnknown* widget, MessageID change, std::initializer_list<InterfaceID> protocols);

// Asks for the widget to be redrawn.
void InvalidateControl(IDtUnknown* widget);

// Both, as the two flags of a state change ask.
void ReportControlChange(IDtUnknown* widget, bool16 invalidate, bool16 notify, MessageID change,
                         std::initializer_list<InterfaceID> protocols);

}  // namespace vellix
