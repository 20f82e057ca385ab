# With VX_SANITIZE, every component is compiled and linked with the address and
# undefined-behaviour sanitizers, through one interface target that vx_component() links.
option(VX_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
if(VX_SANITIZE)
  add_library(VellixSanitizers INTERFACE)
  target_compile_options(VellixSanitizers INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(VellixSanitizers INTERFACE -fsanitize=address,undefined)
endif()
