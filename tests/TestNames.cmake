# Fails when a CTest name is not stable from build to build, or says nothing of its case:
# a parameter row must be named by its case (a name generator), never by its bytes
# ("GetParam() = 48-byte object <...>", which holds addresses) nor by its index alone.
#
#   cmake -DCTEST=<ctest> -DBUILD_DIR=<build directory> -P TestNames.cmake
execute_process(COMMAND ${CTEST} -N --test-dir ${BUILD_DIR}
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" tests "${listing}")
list(LENGTH tests count)
if(count EQUAL 0)
  message(FATAL_ERROR "ctest -N listed no tests in ${BUILD_DIR}")
endif()
set(unstable "")
foreach(test IN LISTS tests)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${test}")
  # Rows of value-parameterised tests are Prefix/Suite.Test/Row; typed ones Prefix/Suite/N.
  if(name MATCHES "GetParam|TypeParam|#|<" OR name MATCHES "^[^/.]+/[^/.]+\\.[^/]+/[0-9]+$"
     OR name MATCHES "^[^/.]+/[^/.]+/[0-9]+\\.")
    string(APPEND unstable "\n  ${name}")
  endif()
endforeach()
if(unstable)
  message(FATAL_ERROR "Test names that are not named by their case (give the instantiation a name generator, and gtest_discover_tests NO_PRETTY_VALUES):${unstable}")
endif()
message(STATUS "${count} test names, each named by its case")
