/*
 * Converts between SysFile and plain byte paths through DtString's C-string calls.
 */
#include "plugins/SysFilePath.h"

namespace vellix {

std::string PathOf(const SysFile& file) { return file.ToCString(); }

SysFile SysFileOf(std::string_view path) { return DtString::FromCString(path); }

}  // namespace vellix
