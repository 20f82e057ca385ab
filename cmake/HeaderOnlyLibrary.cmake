# vx_header_only_library(<target> <folder> <Debian packages>...) makes a header-only
# library of the build machine usable in a cross build: an imported target whose include
# folder links to the library's own header folder alone. The build machine's package files
# would add its whole /usr/include, with the C library's headers, to the target's include
# path. Without the folder, the Debian packages are named as missing.
function(vx_header_only_library target header_folder)
  set(folder ${CMAKE_BINARY_DIR}/header-only/${target})
  string(REPLACE "::" "/" folder ${folder})
  find_path(${header_folder}_ROOT ${header_folder} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${header_folder}_ROOT)
    list(APPEND VX_MISSING_DEBIAN_PACKAGES ${ARGN})
    set(VX_MISSING_DEBIAN_PACKAGES ${VX_MISSING_DEBIAN_PACKAGES} PARENT_SCOPE)
    return()
  endif()
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${${header_folder}_ROOT}/${header_folder} ${folder}/${header_folder} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${folder})
endfunction()
