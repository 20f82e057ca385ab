// Checks that a library file holds every byte its loadable segments name, before the
// system's loader maps it: a file cut short would be mapped past its end and fault when
// touched, instead of being refused.
#pragma once

#include "io/FilePath.h"

namespace vellix {

// Throws ResourceError naming the file, the offset and what was expected when the file is
// no 64-bit little-endian ELF file or a loadable segment reaches past its end.
void CheckLoadableSegments(const FilePath& file);

}  // namespace vellix
