// Hands one stored block of a widget to the implementation that reads and writes it, as a
// view reader does for each tagged block.
#pragma once

#include "vx/IDtStream.h"

namespace vellix {

// Reads or writes the block `tag` of the widget with the read-write function of the
// implementation that the widget's class binds to `tag`. False, with the stream untouched,
// when the widget has no such implementation or it stores nothing. Throws what the
// stream throws.
bool TransferWidgetBlock(IDtUnknown* widget, InterfaceID tag, IDtStream& stream);

}  // namespace vellix
