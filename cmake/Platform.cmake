# What differs between the Linux and the Windows form of the build.
#
# VX_LIBRARY_SUFFIX is the file suffix of a plug-in library. On Windows the programs and the
# plug-ins link the compiler's runtime libraries as DLLs, one copy in the process for all
# of them (exceptions and the standard library's objects cross the modules), so the build
# places those DLLs beside the programs.
if(WIN32)
  set(VX_LIBRARY_SUFFIX .dll)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)
  foreach(runtime libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT EXISTS ${runtime_path})
      message(FATAL_ERROR "The compiler's runtime library ${runtime} was not found")
    endif()
    file(COPY ${runtime_path} DESTINATION ${VX_BIN_DIR})
  endforeach()
else()
  set(VX_LIBRARY_SUFFIX .so)
endif()
