// A malformed file or resource. The message names the file or resource, the offset and
// what was expected there.
#pragma once

#include <stdexcept>

namespace vx::formats {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vx::formats
