# The resource compiler runs on the build machine. A native build builds it with
# everything else; a cross build builds it as a project of its own with the build
# machine's compiler. VX_VXRC is the program and VX_VXRC_TARGET the target that makes it.
if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(host_tools ${CMAKE_BINARY_DIR}/host-tools)
  set(VX_VXRC ${host_tools}/vxrc)
  ExternalProject_Add(host_vxrc
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/vxrc
    BINARY_DIR ${host_tools}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=c++
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${VX_VXRC}
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
  set(VX_VXRC_TARGET host_vxrc)
else()
  add_subdirectory(tools)
  set(VX_VXRC $<TARGET_FILE:vxrc>)
  set(VX_VXRC_TARGET vxrc)
endif()
