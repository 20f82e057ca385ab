// A stored string of a resource read as the host's text: its code page 1252 bytes decoded.
#pragma once

#include <string_view>

#include "vx/DtString.h"
#include "vx/formats/ByteReader.h"

namespace vellix {

DtString ReadStoredText(vx::formats::ByteReader& reader, std::string_view what);

}  // namespace vellix
