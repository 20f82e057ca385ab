// How messages and listings show IDs, tags and offsets: the format layer's form.
#pragma once

#include "vx/formats/Hex.h"

namespace vellix {

using vx::formats::Hex;

}  // namespace vellix
