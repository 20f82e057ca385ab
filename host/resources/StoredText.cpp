/*
 * Reads one stored string at the reader's position and has DtString decode its bytes.
 */
#include "resources/StoredText.h"

#include <string>

namespace vellix {

DtString ReadStoredText(vx::formats::ByteReader& reader, std::string_view what) {
    const std::string bytes = reader.StoredString(what);
    DtString text;
    text.SetCString(bytes);
    return text;
}

}  // namespace vellix
