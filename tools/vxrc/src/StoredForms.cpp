/*
 * Holds conversions that several encoders share: text to code page 1252 bytes within the limits of
 * its stored form, and a list of typed values to plain numbers. Problems are reported at the
 * source node that caused them.
 */
#include "vxrc/StoredForms.h"

#include <algorithm>
#include <limits>

#include "vx/formats/StoredString.h"

namespace vxrc {

std::string NameBytes(const SourceNode& text) {
    const auto bytes = text.Cp1252Text();
    // A double-quoted YAML text can hold a zero through an escape, and Cp1252Text passes it on as
    // a byte of 0.
    if (std::find(bytes.begin(), bytes.end(), 0) != bytes.end()) text.Fail("the text holds a zero character");
    return std::string(bytes.begin(), bytes.end());
}

void ExpectTrailingZeros(const SourceNode& count, std::size_t expected) {
    if (count.U16() != expected) {
        count.Fail("the record ends with " + std::to_string(expected) + " zero bytes, not " +
                   std::to_string(count.U16()));
    }
}

void WriteStoredString(ByteWriter& out, const SourceNode& text) {
    const auto bytes = text.Cp1252Text();
    // The limit applies after conversion: 40000 accented letters may fill 80000 bytes of UTF-8 but
    // fit here as 40000.
    if (bytes.size() > vx::formats::kStoredStringLongest) text.Fail("the text is longer than 65535 bytes");
    out.StoredString(bytes);
}

// The kinds and their number are not written, so the order is part of the format: a u16 followed
// by a u32 gives 6 plain bytes.
void WriteTypedValues(ByteWriter& out, const SourceNode& values) {
    for (const auto& item : values.Items()) {
        const auto entries = item.Entries();
        if (entries.size() != 1) item.Fail("expected one of { u16: N }, { u32: N }, { double: X }, { zeros: N }");
        const auto& [kind, kindNode, value] = entries.front();
        if (kind == "u16") {
            out.U16(value.U16());
        } else if (kind == "u32") {
            out.U32(value.U32());
        } else if (kind == "double") {
            out.Double(value.Real());
        } else if (kind == "zeros") {
            out.Zeros(value.U16());
        } else {
            kindNode.Fail("unknown value type '" + kind + "'; expected u16, u32, double or zeros");
        }
    }
}

}  // namespace vxrc
