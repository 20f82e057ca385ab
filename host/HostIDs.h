// IDs of Vellix's own implementations, which no plug-in names.
#pragma once

#include "vx/Types.h"

namespace vellix {
inline constexpr ImplementationID kImplementationRegistryImpl = 0x0110;
inline constexpr ImplementationID kApplicationImpl = 0x0111;
inline constexpr ImplementationID kSubjectImpl = 0x0112;
inline constexpr ImplementationID kTextSelectionImpl = 0x0113;
}  // namespace vellix
