# vx_find_package(<name> [<find_package arguments>...] DEBIAN <package>)
#
# Looks for a dependency like find_package, and when it is missing remembers the Debian
# package that provides it, so that vx_require_found_packages() can name every missing
# one at once. A macro, so that the variables find_package sets reach the caller.
macro(vx_find_package name)
  cmake_parse_arguments(_vx_find "" "DEBIAN" "" ${ARGN})
  find_package(${name} ${_vx_find_UNPARSED_ARGUMENTS} QUIET)
  if(NOT ${name}_FOUND)
    list(APPEND VX_MISSING_DEBIAN_PACKAGES ${_vx_find_DEBIAN})
  endif()
endmacro()

# Stops the configure step, naming the Debian packages still missing.
function(vx_require_found_packages)
  if(VX_MISSING_DEBIAN_PACKAGES)
    list(JOIN VX_MISSING_DEBIAN_PACKAGES " " missing)
    message(FATAL_ERROR "Missing Debian packages: ${missing}\n"
      "Install them with tools/setup (or apt-get install ${missing}), then configure again.")
  endif()
endfunction()
