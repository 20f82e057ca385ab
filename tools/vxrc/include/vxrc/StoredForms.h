// Stored forms that several resource types share.
#pragma once

#include "vx/formats/ByteWriter.h"
#include "vxrc/SourceNode.h"

namespace vxrc {

using vx::formats::ByteWriter;

// 8-bit text (code page 1252) and one zero byte; an empty text is the zero byte alone.
void WriteCString(ByteWriter& out, const SourceNode& text);

// Marker 1 (32 bits), byte count (16 bits), then the code page 1252 bytes, no terminator.
void WriteStoredString(ByteWriter& out, const SourceNode& text);

// Data whose meaning belongs to the reader, written value by value from a sequence such as
// [{ u16: 2 }, { double: 5.0 }, { zeros: 8 }].
void WriteTypedValues(ByteWriter& out, const SourceNode& values);

}  // namespace vxrc
