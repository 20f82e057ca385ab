// Implementations that only Scrivel's own class descriptions bind.
// One ID a line, read by the resource compiler as well as by the compiler.
#pragma once

#include "vx/Types.h"

inline constexpr ImplementationID kScrivelViewsImpl = 0x2806;
