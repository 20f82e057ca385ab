# The import libraries of the Windows-layout build, made at configure time from the DLLs
# that the programs run against: Wine's own ucrtbase.dll (the C runtime), vcruntime140.dll
# (the exception handling of the Windows compiler's layout), kernel32.dll and ntdll.dll
# (the stack probe of large frames). Each library names every export of its DLL, so what
# links is what the DLL offers, and a name the DLL lacks fails at link time, naming it.
#
# A C function's import name is its own; the object files name it with a leading
# underscore, which llvm-dlltool adds for i386. A `__stdcall` function's object name also
# carries the size of its arguments, which the DLL's export table does not record:
# cmake/windows-stdcall-imports.txt lists those the project calls, with their sizes.
#
# Every module links them, in place of the Windows compiler's default libraries.

set(VX_WINDOWS_IMPORTS_DIR ${CMAKE_BINARY_DIR}/imports)
set(VX_WINDOWS_STDCALL_IMPORTS ${CMAKE_CURRENT_LIST_DIR}/windows-stdcall-imports.txt)
find_program(VX_LLVM_READOBJ NAMES llvm-readobj llvm-readobj-14 REQUIRED)
find_program(VX_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VX_WINDOWS_STDCALL_IMPORTS})

# The stdcall imports: "dll name@size" lines.
file(STRINGS ${VX_WINDOWS_STDCALL_IMPORTS} stdcall_lines REGEX "^[^#]")

set(import_libraries)
file(MAKE_DIRECTORY ${VX_WINDOWS_IMPORTS_DIR})
foreach(dll ucrtbase vcruntime140 kernel32 ntdll)
  set(dll_file ${VX_WINE_DLLS}/${dll}.dll)
  if(NOT EXISTS ${dll_file})
    message(FATAL_ERROR "${dll_file} is missing: the import library of ${dll}.dll is made from it (Debian's wine32:i386)")
  endif()
  execute_process(COMMAND ${VX_LLVM_READOBJ} --coff-exports ${dll_file}
                  OUTPUT_VARIABLE exports RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Cannot read the exports of ${dll_file}: ${error}")
  endif()
  string(REGEX MATCHALL "\n  Name: [^\n]+" names "${exports}")
  list(TRANSFORM names REPLACE "^\n  Name: " "")
  foreach(line IN LISTS stdcall_lines)
    if(line MATCHES "^${dll}[ \t]+([A-Za-z0-9_]+)@([0-9]+)$")
      set(name ${CMAKE_MATCH_1})
      list(FIND names ${name} at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${dll_file} does not export ${name}, which ${VX_WINDOWS_STDCALL_IMPORTS} lists")
      endif()
      list(REMOVE_AT names ${at})
      list(APPEND names "${name}@${CMAKE_MATCH_2}")
    endif()
  endforeach()
  list(JOIN names "\n  " lines)
  # Made beside the library and copied over it only when it changed, so that configuring
  # again relinks nothing.
  set(def ${VX_WINDOWS_IMPORTS_DIR}/${dll}.def)
  set(made ${VX_WINDOWS_IMPORTS_DIR}/${dll}.made.lib)
  set(library ${VX_WINDOWS_IMPORTS_DIR}/${dll}.lib)
  file(WRITE ${def} "LIBRARY ${dll}.dll\nEXPORTS\n  ${lines}\n")
  # --kill-at: the import name of a stdcall function is its name without the size.
  execute_process(COMMAND ${VX_LLVM_DLLTOOL} -m i386 --kill-at -d ${def} -l ${made}
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "llvm-dlltool could not make ${library} from ${def}: ${error}")
  endif()
  file(COPY_FILE ${made} ${library} ONLY_IF_DIFFERENT)
  list(APPEND import_libraries ${library})
endforeach()
list(JOIN import_libraries " " CMAKE_CXX_STANDARD_LIBRARIES)

# Nor does a module carry a manifest resource, which the Windows compiler's link rules embed:
# a plug-in's resources are exactly those it compiles.
foreach(rule CMAKE_CXX_CREATE_SHARED_LIBRARY CMAKE_CXX_CREATE_SHARED_MODULE CMAKE_CXX_LINK_EXECUTABLE)
  string(REPLACE "/MANIFEST:EMBED" "/MANIFEST:NO" ${rule} "${${rule}}")
endforeach()
