// Standard output carries bytes as they are written: on Windows the C runtime would turn
// every line end into CR LF, which breaks the JSON lines and raw resource bytes that scripts
// read.
#pragma once

namespace vellix {

// Call once at the start of the program, before anything is written.
void UseBinaryStandardOutput();

}  // namespace vellix
