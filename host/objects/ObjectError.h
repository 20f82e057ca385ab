#pragma once

#include <stdexcept>

namespace vellix {
// An object that could not be built: the message names the class and what was missing.
class ObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
}  // namespace vellix
