# The libraries of a cross build, for the target. The header-only libraries come in through
# a folder that links to each library's own header folder alone: the build machine's package
# files would add its whole /usr/include, with the C library's headers, to the target's
# include path. GoogleTest is built from the sources that Debian's googletest package
# installs. The benchmark library has no build for the target, so the benchmarks are left
# out. The console reads lines without readline, which the target lacks.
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

vx_header_only_library(nlohmann_json::nlohmann_json nlohmann nlohmann-json3-dev)
vx_header_only_library(CLI11::CLI11 CLI libcli11-dev)

if(VX_BUILD_TESTS)
  set(VX_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built for the target")
  if(EXISTS ${VX_GOOGLETEST_SOURCE}/CMakeLists.txt)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    # Defines GTest::gtest_main and GTest::gmock as the package would.
    add_subdirectory(${VX_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  else()
    list(APPEND VX_MISSING_DEBIAN_PACKAGES googletest)
  endif()
endif()

if(VX_BUILD_BENCHMARKS)
  message(STATUS "No benchmark library for the target: the benchmarks are not built")
  set(VX_BUILD_BENCHMARKS OFF)
endif()
