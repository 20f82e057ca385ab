# The warnings every component is compiled with, in one interface target that vx_component()
# links (cmake/Layers.cmake).
# Whether they are errors is the build's choice: the CI and developer presets set
# CMAKE_COMPILE_WARNING_AS_ERROR, a user's own build does not.
#
# Interfaces are never deleted through: the factory that built an implementation destroys
# it, so interfaces carry no virtual destructor and -Wnon-virtual-dtor does not apply.
add_library(VellixWarnings INTERFACE)
target_compile_options(VellixWarnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Woverloaded-virtual)

# GCC 12 at -O3 reports overlapping copies inside libstdc++'s own string concatenation and
# assignment (`"." + std::to_string(n)`, `text = "p"`): its range analysis loses the length
# it just checked. Later GCC releases no longer do; the warning stays on everywhere else.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(VellixWarnings INTERFACE -Wno-restrict)
endif()
