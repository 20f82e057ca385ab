# vx_add_plugin(NAME <name> OBJECTS <object library> IDS <headers...> RESOURCES <sources...>
#               VERSION_SCRIPT <Linux export list> DEF <Windows export list> LAYER <layer>)
#
# Builds the plug-in library bin/plugins/<name>.so or <name>.dll from the object library.
# The resource compiler turns the resource sources, which name IDs by the symbols of the ID
# headers, into the resources of the library:
# - on Linux the .vxrsrc container, which the build adds to the library file as a section
#   of its own; the attach glue, linked last, delivers the attach and detach notices;
# - on Windows a .res file, which windres turns into the object that fills the library's
#   resource section (lld-link takes the .res file itself); the system's loader delivers
#   the notices. The container is written
#   as well, so that tests can hold the two forms side by side.
function(vx_add_plugin)
  cmake_parse_arguments(ARG "" "NAME;OBJECTS;VERSION_SCRIPT;DEF;LAYER" "IDS;RESOURCES" ${ARGN})
  set(container ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.vxrsrc)
  set(id_args)
  foreach(header IN LISTS ARG_IDS)
    list(APPEND id_args --ids ${header})
  endforeach()
  add_custom_command(
    OUTPUT ${container}
    COMMAND ${VX_VXRC} ${id_args} -o ${container} ${ARG_RESOURCES}
    DEPENDS ${VX_VXRC_TARGET} ${ARG_IDS} ${ARG_RESOURCES}
    COMMENT "Compiling the resources of ${ARG_NAME}"
    VERBATIM)
  set(outputs ${container})

  if(WIN32)
    set(res ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.res)
    set(res_object ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.res.obj)
    add_custom_command(
      OUTPUT ${res}
      COMMAND ${VX_VXRC} ${id_args} --format res -o ${res} ${ARG_RESOURCES}
      DEPENDS ${VX_VXRC_TARGET} ${ARG_IDS} ${ARG_RESOURCES}
      COMMENT "Compiling the resources of ${ARG_NAME} for the resource section"
      VERBATIM)
    if(VX_WINDOWS_LAYOUT)
      # lld-link takes the .res file itself.
      set(res_object ${res})
    else()
      add_custom_command(
        OUTPUT ${res_object}
        COMMAND ${CMAKE_RC_COMPILER} -J res -O coff -i ${res} -o ${res_object}
        DEPENDS ${res}
        COMMENT "Converting the resources of ${ARG_NAME} to an object"
        VERBATIM)
    endif()
    list(APPEND outputs ${res} ${res_object})
    set_source_files_properties(${res_object} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    add_library(${ARG_NAME} MODULE $<TARGET_OBJECTS:${ARG_OBJECTS}> ${res_object} ${ARG_DEF})
    if(VX_WINDOWS_LAYOUT)
      vx_windows_module(${ARG_NAME} DLL)
    endif()
  else()
    add_library(${ARG_NAME} MODULE $<TARGET_OBJECTS:${ARG_OBJECTS}> $<TARGET_OBJECTS:VellixDllEntry>)
  endif()
  vx_component(${ARG_NAME} LAYER ${ARG_LAYER})
  # Built from the objects, which it does not link: the layers' graph draws them as a link.
  set(objects ${ARG_OBJECTS})
  if(NOT WIN32)
    list(APPEND objects VellixDllEntry)
  endif()
  set_target_properties(${ARG_NAME} PROPERTIES VX_OBJECTS "${objects}")
  add_custom_target(${ARG_NAME}Resources DEPENDS ${outputs})
  add_dependencies(${ARG_NAME} ${ARG_NAME}Resources)
  set_target_properties(${ARG_NAME} PROPERTIES
    PREFIX "" SUFFIX ${VX_LIBRARY_SUFFIX}
    LIBRARY_OUTPUT_DIRECTORY ${VX_PLUGIN_DIR})
  target_link_libraries(${ARG_NAME} PRIVATE VellixSDK)

  if(NOT WIN32)
    set_target_properties(${ARG_NAME} PROPERTIES
      LINK_DEPENDS "${container};${ARG_VERSION_SCRIPT}"
      BUILD_RPATH "$ORIGIN/..")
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
  endif()
endfunction()
