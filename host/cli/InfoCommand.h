// `vellix info`: load the plug-ins and print what Vellix learnt from them.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace vellix {

// Returns the exit code: 0 when every plug-in loaded, 1 when one was refused.
int RunInfo(const std::filesystem::path& plugInFolder, std::ostream& out, std::ostream& err);

}  // namespace vellix
