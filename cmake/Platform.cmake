# What differs between the Linux and the Windows forms of the build.
#
# VX_LIBRARY_SUFFIX is the file suffix of a plug-in library. With mingw-w64 the programs
# and the plug-ins link the compiler's runtime libraries as DLLs, one copy in the process
# for all of them (exceptions and the standard library's objects cross the modules), so
# the build places those DLLs beside the programs. The Windows-layout build has no such
# DLLs: each module links the small runtime of sdk/windows-runtime/ and Wine's C runtime.
if(WIN32)
  set(VX_LIBRARY_SUFFIX .dll)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)
endif()
# The host's code tells the Windows-layout build by this, where its C++ library lacks a
# part that the host uses elsewhere (the file system, streams).
if(VX_WINDOWS_LAYOUT)
  add_compile_definitions(VX_WINDOWS_LAYOUT)
endif()
if(WIN32 AND NOT VX_WINDOWS_LAYOUT)
  foreach(runtime libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT EXISTS ${runtime_path})
      message(FATAL_ERROR "The compiler's runtime library ${runtime} was not found")
    endif()
    file(COPY ${runtime_path} DESTINATION ${VX_BIN_DIR})
  endforeach()
elseif(NOT WIN32)
  set(VX_LIBRARY_SUFFIX .so)
endif()

# A cross build runs its programs through the emulator (Wine). Its first run makes the Wine
# prefix, which takes longer than test discovery allows, so the configure step makes it;
# and the test programs are asked for their tests when CTest runs, not in the middle of a
# parallel build, where starting Wine for each would also be slow.
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} cmd /c exit 0
                  RESULT_VARIABLE emulator_result OUTPUT_QUIET ERROR_QUIET)
  if(NOT emulator_result EQUAL 0)
    message(FATAL_ERROR "The emulator ${CMAKE_CROSSCOMPILING_EMULATOR} cannot run Windows programs: ${emulator_result}")
  endif()
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
