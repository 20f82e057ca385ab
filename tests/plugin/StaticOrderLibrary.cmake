# vx_static_order_library(<sources>...) builds StaticOrderLibrary, for the tests of the order
# of the plug-in's static objects: the plug-in's units with its resource file record's unit
# linked last, between a probe linked first and one linked last (StaticOrderProbe.h), and
# <sources> (a module definition where the linker needs one).
function(vx_static_order_library)
  set(probes ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  vx_shared_folder(StaticOrderProbes PRIVATE ${probes}/StaticOrderProbe.h ${probes}/StaticOrderProbe.cpp
                   ${probes}/StaticOrderLastProbe.cpp ${probes}/StaticOrderWatch.h ${probes}/StaticOrderWatch.cpp)
  add_library(StaticOrderFirstProbe OBJECT ${probes}/StaticOrderProbe.cpp)
  add_library(StaticOrderLastProbe OBJECT ${probes}/StaticOrderLastProbe.cpp)
  foreach(probe StaticOrderFirstProbe StaticOrderLastProbe)
    vx_component(${probe} USES StaticOrderProbes)
    target_link_libraries(${probe} PRIVATE CorvalleObjects)
  endforeach()
  set(record_unit "KeepResourceAccess[.]cpp[.]")
  add_library(StaticOrderLibrary MODULE
    $<TARGET_OBJECTS:StaticOrderFirstProbe>
    $<FILTER:$<TARGET_OBJECTS:CorvalleObjects>,EXCLUDE,${record_unit}>
    $<FILTER:$<TARGET_OBJECTS:CorvalleObjects>,INCLUDE,${record_unit}>
    $<TARGET_OBJECTS:StaticOrderLastProbe>
    ${ARGN})
  vx_component(StaticOrderLibrary)
  target_link_libraries(StaticOrderLibrary PRIVATE VellixSDK)
  set_target_properties(StaticOrderLibrary PROPERTIES PREFIX "")
endfunction()
