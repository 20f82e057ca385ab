// vellix convert IN OUT: a story file to an OpenDocument text or back, for scripts. The
// input's form is told by its content, the output's by its name (.odt); the notes of what
// the output cannot hold as the input does go to the error stream.
#pragma once

#include <filesystem>
#include <ostream>

namespace vellix {

// 0 once OUT is written, 1 after a message naming what failed.
int RunConvert(const std::filesystem::path& in, const std::filesystem::path& out, std::ostream& err);

}  // namespace vellix
