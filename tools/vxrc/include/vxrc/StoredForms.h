// Stored forms that several resource types share.
#pragma once

#include <cstddef>
#include <string>

#include "vx/formats/ByteWriter.h"
#include "vxrc/SourceNode.h"

namespace vxrc {

using vx::formats::ByteWriter;

// The code page 1252 bytes of a name that records store with one zero byte after it;
// refuses a text that holds a zero character.
std::string NameBytes(const SourceNode& text);

// The count of zero bytes that ends a record, which must be the count that the record's
// readers expect.
void ExpectTrailingZeros(const SourceNode& count, std::size_t expected);

// Marker 1 (32 bits), byte count (16 bits), then the code page 1252 bytes, no terminator.
void WriteStoredString(ByteWriter& out, const SourceNode& text);

// Data whose meaning belongs to the reader, written value by value from a sequence such as
// [{ u16: 2 }, { double: 5.0 }, { zeros: 8 }].
void WriteTypedValues(ByteWriter& out, const SourceNode& values);

}  // namespace vxrc
