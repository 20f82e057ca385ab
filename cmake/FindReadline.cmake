# Finds the GNU Readline library, which ships no CMake package of its own, and defines
# the imported target Readline::Readline.
find_path(Readline_INCLUDE_DIR readline/readline.h)
find_library(Readline_LIBRARY readline)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Readline REQUIRED_VARS Readline_LIBRARY Readline_INCLUDE_DIR)

if(Readline_FOUND AND NOT TARGET Readline::Readline)
  add_library(Readline::Readline UNKNOWN IMPORTED)
  set_target_properties(Readline::Readline PROPERTIES
    IMPORTED_LOCATION ${Readline_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${Readline_INCLUDE_DIR})
endif()
mark_as_advanced(Readline_INCLUDE_DIR Readline_LIBRARY)
