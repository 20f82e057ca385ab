// The text of a Windows error code, as the host reports a failed call of the system.
#pragma once

#include <cstdint>
#include <string>

namespace vellix {

// "error 2: The system cannot find the file specified.", without the line end the
// system's text carries.
std::string WindowsErrorText(std::uint32_t error);

}  // namespace vellix
