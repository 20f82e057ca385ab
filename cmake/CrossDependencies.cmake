# The libraries of a cross build, for the target: the header-only libraries through a folder
# of their own (cmake/HeaderOnlyLibrary.cmake). GoogleTest is built from the sources that Debian's googletest package
# installs. The benchmark library has no build for the target, so the benchmarks are left
# out. The console reads lines without readline, which the target lacks.
include(${CMAKE_CURRENT_LIST_DIR}/HeaderOnlyLibrary.cmake)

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
