# The language every component is compiled in, in one interface target: C++20, which the
# compiler must offer, and position-independent code, since the plug-ins are shared
# libraries built from the same kind of objects as the program's libraries.
# vx_component() links it into every component and turns the compiler's extensions off.
add_library(VellixLanguage INTERFACE)
target_compile_features(VellixLanguage INTERFACE cxx_std_20)
set_target_properties(VellixLanguage PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)
