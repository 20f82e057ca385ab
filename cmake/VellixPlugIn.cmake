# vx_add_plugin(NAME <name> OBJECTS <object library> IDS <headers...> RESOURCES <sources...>)
#
# Builds the plug-in library bin/plugins/<name>.so from the object library (whose sources
# are listed in link order) and the attach glue, linked last. The resource compiler
# turns the resource sources, which name IDs by the symbols of the ID headers, into the
# .vxrsrc container, and the build adds it to the library file as a section of its own.
function(vx_add_plugin)
  cmake_parse_arguments(ARG "" "NAME;OBJECTS;VERSION_SCRIPT" "IDS;RESOURCES" ${ARGN})
  set(container ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.vxrsrc)
  set(id_args)
  foreach(header IN LISTS ARG_IDS)
    list(APPEND id_args --ids ${header})
  endforeach()
  add_custom_command(
    OUTPUT ${container}
    COMMAND vxrc ${id_args} -o ${container} ${ARG_RESOURCES}
    DEPENDS vxrc ${ARG_IDS} ${ARG_RESOURCES}
    COMMENT "Compiling the resources of ${ARG_NAME}"
    VERBATIM)
  add_custom_target(${ARG_NAME}Resources DEPENDS ${container})

  add_library(${ARG_NAME} MODULE $<TARGET_OBJECTS:${ARG_OBJECTS}> $<TARGET_OBJECTS:VellixDllEntry>)
  add_dependencies(${ARG_NAME} ${ARG_NAME}Resources)
  set_target_properties(${ARG_NAME} PROPERTIES
    PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${VX_PLUGIN_DIR}
    LINK_DEPENDS "${container};${ARG_VERSION_SCRIPT}"
    BUILD_RPATH "$ORIGIN/..")
  target_link_libraries(${ARG_NAME} PRIVATE VellixSDK)
  target_link_options(${ARG_NAME} PRIVATE -Wl,--version-script=${ARG_VERSION_SCRIPT})
  # Every symbol resolves at link time, except that clang links the sanitizer runtime into
  # the program alone: a sanitized plug-in finds it in the program once loaded.
  if(NOT (VX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${ARG_NAME} PRIVATE -Wl,--no-undefined)
  endif()
  add_custom_command(TARGET ${ARG_NAME} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --add-section .vxrsrc=${container}
            --set-section-flags .vxrsrc=noload,readonly $<TARGET_FILE:${ARG_NAME}>
    COMMENT "Adding the resources to ${ARG_NAME}.so"
    VERBATIM)
endfunction()
