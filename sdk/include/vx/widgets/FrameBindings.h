// The bits of a widget's FrameBinding: which edges follow a change of the parent's size.
// With no bit set the widget keeps its frame.
#pragma once

#include "vx/widgets/IControlView.h"

namespace vx {
inline constexpr FrameBinding kBindLeft = 0x1;    // the left edge moves with the parent's width
inline constexpr FrameBinding kBindTop = 0x2;     // the top edge moves with the parent's height
inline constexpr FrameBinding kBindRight = 0x4;   // the right edge moves with the parent's width
inline constexpr FrameBinding kBindBottom = 0x8;  // the bottom edge moves with the parent's height
}  // namespace vx
