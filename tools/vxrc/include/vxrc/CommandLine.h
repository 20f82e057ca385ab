// vxrc --ids H1 [--ids H2 ...] [--format vxrsrc|res] -o OUT SRC1.yaml [SRC2.yaml ...]
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vxrc {

// The arguments after the program name. Returns the exit code: 0 on success; 1 after
// printing "vxrc: FILE:LINE:COL: message" to err, leaving no output file behind.
int RunVxrc(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace vxrc
