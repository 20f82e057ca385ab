// The life of one module's static objects as the Windows compiler lays it out: their
// constructors lie in the .CRT$XC sections, in the order of the sections' names and then of
// the link, and each object that has a destructor hands it to atexit when it is built.
// Every module (each DLL and the program) links its own copy of this, so that a DLL's
// objects end when the DLL is unloaded, in the reverse order of their construction, and
// not when the process ends.
#pragma once

namespace vx::windows_runtime {

// Runs the constructors of the module's static objects.
void RunStaticConstructors();

// Runs the destructors handed to atexit, the last handed first, and empties the list.
void RunExitList();

}  // namespace vx::windows_runtime
