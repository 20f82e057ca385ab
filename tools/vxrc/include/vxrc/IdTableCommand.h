// vxrc ids --cpp OUT.cpp --name FUNCTION --include HEADER IDHEADER [IDHEADER ...]
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vxrc {

// The arguments after "ids". Returns the exit code as RunVxrc does: 0 on success; 1 after
// printing "vxrc: message" to err, leaving no output file behind.
int RunIdTable(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace vxrc
