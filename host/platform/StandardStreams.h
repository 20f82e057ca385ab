// Standard output carries bytes as they are written: on Windows the C runtime would turn
// every line end into CR LF, which breaks the JSON lines and raw resource bytes that scripts
// read. And output that its reader stopped taking (a pipe into `head`) is a failed write, as
// a full disk is, which the subcommand reports, not a signal that ends the program unheard.
#pragma once

namespace vellix {

// Call once at the start of the program, before anything is written.
void UseBinaryStandardOutput();
// Call once at the start of the program: a write into a pipe that no one reads any more then
// fails (EPIPE) instead of ending the program.
void FailWritesToClosedPipes();

}  // namespace vellix
