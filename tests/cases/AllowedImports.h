// What the Corvalle library may take from other libraries, one row a name: Vellix's
// operations that the plug-in is built on, the system's module file name query, and the
// language's runtime. A plug-in that asked for more could not be loaded by a Vellix that
// offers only these. The tests of the Linux, the mingw-w64 and the Windows-layout builds
// all hold the library they built to these rows.
#pragma once

#include <string_view>

namespace tablecases {

// Whether a row allows the imported name, written as GCC's demangler writes it
// ("DtString::SetCString(char const*)", "typeinfo for CObserver"); C names as they are.
bool IsAllowedImport(std::string_view symbol);

}  // namespace tablecases
