# Cross-compiles for 32-bit Windows with clang in the object layout of the Windows
# compiler: one table entry for a virtual destructor, `thiscall` member functions, the
# Windows compiler's names and exception handling. That is the layout in which Vellix calls
# a plug-in, so a Vellix built by the Windows compiler can load the DLLs of this build.
#
# Nothing of the build machine's C library comes in: the C++ library is libc++'s headers
# alone (its compiled library has no Windows build in Debian), and the C library and the
# system are Wine's headers and DLLs, which sdk/windows-runtime/ completes (start-up, exit
# lists, operator new, the exception classes' members). cmake/WindowsImports.cmake makes
# the import libraries from the DLLs at configure time.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(VX_WINDOWS_TRIPLE i686-pc-windows-msvc)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${VX_WINDOWS_TRIPLE})
set(CMAKE_RC_COMPILER llvm-rc)
set(CMAKE_AR llvm-ar)
set(CMAKE_RANLIB llvm-ranlib)
set(CMAKE_OBJCOPY llvm-objcopy)
set(VX_WINDOWS_LAYOUT ON)

set(VX_LIBCXX_HEADERS /usr/lib/llvm-14/include/c++/v1 CACHE PATH "libc++'s headers (libc++-14-dev)")
set(VX_WINE_INCLUDE /usr/include/wine/wine CACHE PATH "Wine's msvcrt/ and windows/ headers (libwine-dev)")
set(VX_WINE_DLLS /usr/lib/i386-linux-gnu/wine/i386-windows CACHE PATH "Wine's 32-bit DLLs, whose exports the import libraries name")
get_filename_component(VX_WINDOWS_RUNTIME ${CMAKE_CURRENT_LIST_DIR}/../../sdk/windows-runtime ABSOLUTE)

# The order of the folders is the order in which a header is completed: the runtime's
# additions to libc++'s headers, libc++'s, the runtime's additions to the C headers (the
# long double functions), then Wine's own.
string(JOIN " " VX_WINDOWS_FLAGS
  -fms-extensions -fms-compatibility -fms-compatibility-version=19.29
  -nostdlibinc -nostdinc++
  -isystem ${VX_WINDOWS_RUNTIME}/include-cxx
  -isystem ${VX_LIBCXX_HEADERS}
  -isystem ${VX_WINDOWS_RUNTIME}/include
  -isystem ${VX_WINE_INCLUDE}/msvcrt
  -isystem ${VX_WINE_INCLUDE}/windows
  # libc++ as headers alone: no DLL to import it from, no extern templates that a compiled
  # library would instantiate, and none of the parts that need its compiled library.
  -D_LIBCPP_NO_VCRUNTIME -D_LIBCPP_DISABLE_VISIBILITY_ANNOTATIONS -D_LIBCPP_DISABLE_EXTERN_TEMPLATE
  -D_LIBCPP_HAS_NO_THREADS -D_LIBCPP_HAS_NO_LOCALIZATION -D_LIBCPP_HAS_NO_FILESYSTEM_LIBRARY
  # The system's wide characters are wchar_t, as the Windows compiler has them, not the
  # char16_t that Wine's headers choose for other compilers.
  -DWINE_UNICODE_NATIVE
  # Static objects are built on one thread, at load: no guard with thread-local state.
  -fno-threadsafe-statics
  # The same flags reach the link step, which has no use for those of the headers.
  -Wno-unused-command-line-argument)
# Wine's winnt.h defines these interlocked functions itself, which clang has as builtins.
foreach(name And64 CompareExchangePointer ExchangeAdd64 ExchangePointer Increment64 Decrement64 Or64 Xor64)
  string(APPEND VX_WINDOWS_FLAGS " -D_Interlocked${name}=__wine_Interlocked${name}")
endforeach()
set(CMAKE_CXX_FLAGS_INIT "${VX_WINDOWS_FLAGS}")
set(CMAKE_RC_FLAGS_INIT "-I ${VX_WINE_INCLUDE}/windows")

# Every module names its entry point and links its imports itself (cmake/WindowsImports.cmake):
# no default library of the Windows compiler's runtime.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Xlinker /nodefaultlib")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Xlinker /nodefaultlib")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-Xlinker /nodefaultlib")
# Without a C runtime to link, the compiler checks build a library, not a program.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Nothing is found on the build machine: the build finds no packages for this target.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
