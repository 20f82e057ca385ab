// The path that a SysFile names. On this platform a SysFile is a DtString holding a path in
// the system script: a plug-in builds its own with SetCString from the bytes of its
// library's file name. The file system knows a path by those bytes alone, whatever letters
// they encode, so a path goes into a SysFile and comes back byte for byte through the
// system script, in which every byte is a character of its own. Through UTF-8 each byte of
// a letter such as "ä" would be encoded once more, and the path would name another file.
#pragma once

#include <string>
#include <string_view>

#include "vx/DtString.h"

namespace vellix {

std::string PathOf(const SysFile& file);
SysFile SysFileOf(std::string_view path);

}  // namespace vellix
