# The layers of the build: every target that compiles code is a component with folders of
# its own, publishes its headers through an include folder of its own, and may include only
# what it links. The compiler sees the include folders of the components a target links and
# no others; a build step of each target (cmake/check_layers.py) checks every include of its
# files, also those that the folders would let through (`../` paths, a header beside another
# component's file), and fails naming the file, the line, the header, its component and the
# target that does not link it.
#
# vx_component(<target>
#              [PUBLISH <base> <entries>...]  folders or files under <base>, included by their
#                                             path from <base> ("objects/ObjectModel.h"): the
#                                             build links them into include/<target>/
#              [INCLUDE <folders>...]         include folders of the component's own, as they are
#              [PRIVATE <paths>...]           more folders or files of the component, not included
#              [USES <shared folders>...]     shared folders whose files the target compiles with
#              [LAYER <layer>])               the layer it belongs to (below)
#
# vx_layer(<layer> [LINKS <layers>...]) declares a layer and the other layers whose
# components its components may link (cmake/Architecture.cmake). A component of a layer links
# components of its own layer and of those; components of no layer (tests, benchmarks, fuzz
# programs) may link any, and none of a layer may link them.
#
# vx_shared_folder(<name> [PUBLISH <base> <entries>...] [INCLUDE <folders>...] [PRIVATE <paths>...])
#   declares a folder that several targets use, each with its own links (the tests' support
#   headers, the fuzz targets' helpers): its files are checked within each target that uses them.
#
# vx_absent_component(<name> [PUBLISH ...] [INCLUDE ...] [PRIVATE ...]) declares the folders
#   of a component that this build does not build (vellix serve without Boost): code
#   that includes its headers is compiled out here, so those includes are not checked.
#
# vx_check_layers() at the end of the top-level CMakeLists.txt: every target that compiles
# code must be a component; it writes each target's manifest and adds its check.
#
# Paths are relative to the calling CMakeLists.txt's folder. Every component links the
# interface targets of the project's flags (VellixWarnings, VellixLanguage, VellixSanitizers).

set(VX_LAYERS_DIR ${CMAKE_BINARY_DIR}/layers)
set(VX_PUBLISHED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
set(VX_CODE_GLOBS *.h *.hpp *.cpp *.cc *.inc *.ipp)
set(VX_LAYERS_CHECKER ${CMAKE_CURRENT_LIST_DIR}/check_layers.py)

# Records the folders and files that <holder> (a component or a shared folder) owns and the
# include folders it publishes; returns the include folders in <roots_out>.
function(_vx_declare_folders holder roots_out)
  cmake_parse_arguments(ARG "" "" "PUBLISH;INCLUDE;PRIVATE" ${ARGN})
  set(owns)
  set(roots)
  if(ARG_PUBLISH)
    list(POP_FRONT ARG_PUBLISH base)
    get_filename_component(base ${base} ABSOLUTE)
    set(folder ${VX_PUBLISHED_INCLUDE_DIR}/${holder})
    # Made anew, so that an entry taken out of the list is no longer found.
    file(REMOVE_RECURSE ${folder})
    foreach(entry IN LISTS ARG_PUBLISH)
      if(NOT EXISTS ${base}/${entry})
        message(FATAL_ERROR "${holder} publishes ${base}/${entry}, which does not exist")
      endif()
      get_filename_component(parent ${folder}/${entry} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${base}/${entry} ${folder}/${entry} SYMBOLIC)
      list(APPEND owns ${base}/${entry})
    endforeach()
    list(APPEND roots ${folder})
  endif()
  foreach(include_folder IN LISTS ARG_INCLUDE)
    get_filename_component(include_folder ${include_folder} ABSOLUTE)
    list(APPEND owns ${include_folder})
    list(APPEND roots ${include_folder})
  endforeach()
  foreach(path IN LISTS ARG_PRIVATE)
    get_filename_component(path ${path} ABSOLUTE)
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "${holder} owns ${path}, which does not exist")
    endif()
    list(APPEND owns ${path})
  endforeach()
  set_property(GLOBAL PROPERTY VX_OWNS_${holder} ${owns})
  set_property(GLOBAL PROPERTY VX_ROOTS_${holder} ${roots})
  set(${roots_out} ${roots} PARENT_SCOPE)
endfunction()

function(vx_layer layer)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VX_LAYERS ${layer})
  set_property(GLOBAL PROPERTY VX_LAYER_LINKS_${layer} ${layer} ${ARG_LINKS})
endfunction()

function(vx_component target)
  cmake_parse_arguments(ARG "" "LAYER" "USES" ${ARGN})
  if(ARG_LAYER)
    get_property(layers GLOBAL PROPERTY VX_LAYERS)
    if(NOT ARG_LAYER IN_LIST layers)
      message(FATAL_ERROR "${target} is of the layer ${ARG_LAYER}, which is not declared (vx_layer)")
    endif()
  endif()
  set_property(GLOBAL PROPERTY VX_LAYER_OF_${target} ${ARG_LAYER})
  if(NOT TARGET ${target})
    message(FATAL_ERROR "vx_component(${target}): no such target")
  endif()
  _vx_declare_folders(${target} roots ${ARG_UNPARSED_ARGUMENTS})
  set_property(GLOBAL APPEND PROPERTY VX_COMPONENTS ${target})
  set_property(GLOBAL PROPERTY VX_USES_${target} ${ARG_USES})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${roots})
    return()
  endif()
  target_include_directories(${target} PUBLIC ${roots})
  foreach(shared IN LISTS ARG_USES)
    get_property(known GLOBAL PROPERTY VX_SHARED_FOLDERS)
    if(NOT shared IN_LIST known)
      message(FATAL_ERROR "${target} uses the shared folder ${shared}, which is not declared")
    endif()
    get_property(shared_roots GLOBAL PROPERTY VX_ROOTS_${shared})
    target_include_directories(${target} PRIVATE ${shared_roots})
  endforeach()
  target_link_libraries(${target} PRIVATE VellixWarnings VellixLanguage)
  if(TARGET VellixSanitizers)
    target_link_libraries(${target} PRIVATE VellixSanitizers)
  endif()
  # Whether the compiler's own extensions of C++ are on is a target property, which an
  # interface target cannot pass on: every component turns them off here.
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
endfunction()

function(vx_absent_component name)
  _vx_declare_folders(${name} roots ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VX_ABSENT_COMPONENTS ${name})
endfunction()

function(vx_shared_folder name)
  _vx_declare_folders(${name} roots ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VX_SHARED_FOLDERS ${name})
endfunction()

# The values of <properties...> of <target> that its kind has: an interface library has no
# LINK_LIBRARIES or INCLUDE_DIRECTORIES of its own.
function(_vx_target_values target out)
  get_target_property(type ${target} TYPE)
  set(values)
  foreach(property IN LISTS ARGN)
    if(type STREQUAL "INTERFACE_LIBRARY" AND property MATCHES "^(LINK_LIBRARIES|INCLUDE_DIRECTORIES)$")
      continue()
    endif()
    get_target_property(found ${target} ${property})
    if(found)
      list(APPEND values ${found})
    endif()
  endforeach()
  set(${out} ${values} PARENT_SCOPE)
endfunction()

# The target that an entry of a link list names, its alias resolved; empty for a library
# file, a flag or a generator expression.
function(_vx_linked_target item out)
  set(${out} "" PARENT_SCOPE)
  if(item MATCHES "^\\$<" OR NOT TARGET ${item})
    return()
  endif()
  get_target_property(aliased ${item} ALIASED_TARGET)
  if(aliased)
    set(item ${aliased})
  endif()
  set(${out} ${item} PARENT_SCOPE)
endfunction()

# The components that <target> may include: those it links and, through each, those that
# the linked one passes on (its PUBLIC and INTERFACE links), as the compiler's include
# folders travel.
function(_vx_linked_components target out)
  get_property(components GLOBAL PROPERTY VX_COMPONENTS)
  _vx_target_values(${target} pending LINK_LIBRARIES)
  set(linked)
  set(seen)
  while(pending)
    list(POP_FRONT pending item)
    _vx_linked_target("${item}" item)
    if(NOT item OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item IN_LIST components)
      list(APPEND linked ${item})
    endif()
    _vx_target_values(${item} passed INTERFACE_LINK_LIBRARIES)
    list(APPEND pending ${passed})
  endwhile()
  set(${out} ${linked} PARENT_SCOPE)
endfunction()

# Whether <path> lies in the source tree and not in the build tree, which may lie inside it.
function(_vx_in_sources path out)
  cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${path} NORMALIZE in_sources)
  cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${path} NORMALIZE in_build)
  if(in_sources AND NOT in_build)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The components that <target> links itself, PRIVATE or PUBLIC, and those whose objects it
# is built from (a plug-in library).
function(_vx_direct_components target out)
  get_property(components GLOBAL PROPERTY VX_COMPONENTS)
  _vx_target_values(${target} items LINK_LIBRARIES INTERFACE_LINK_LIBRARIES VX_OBJECTS)
  set(direct)
  foreach(item IN LISTS items)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    _vx_linked_target("${item}" item)
    if(item IN_LIST components AND NOT item STREQUAL target)
      list(APPEND direct ${item})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES direct)
  set(${out} ${direct} PARENT_SCOPE)
endfunction()

# Stops the configure step when a component links one of a layer that its own may not link,
# and writes the graph of the layered components (layers/components.txt), which
# cmake/layers_graph.py draws for docs/architecture.md.
function(_vx_check_layer_links components)
  get_property(layers GLOBAL PROPERTY VX_LAYERS)
  set(graph "")
  foreach(layer IN LISTS layers)
    get_property(may_link GLOBAL PROPERTY VX_LAYER_LINKS_${layer})
    list(JOIN may_link "\t" words)
    string(APPEND graph "layer\t${words}\n")
  endforeach()
  foreach(component IN LISTS components)
    get_property(layer GLOBAL PROPERTY VX_LAYER_OF_${component})
    if(NOT layer)
      continue()
    endif()
    string(APPEND graph "component\t${component}\t${layer}\n")
    get_property(may_link GLOBAL PROPERTY VX_LAYER_LINKS_${layer})
    _vx_direct_components(${component} direct)
    foreach(linked IN LISTS direct)
      get_property(linked_layer GLOBAL PROPERTY VX_LAYER_OF_${linked})
      if(NOT linked_layer)
        message(FATAL_ERROR "${component} (layer ${layer}) links ${linked}, which is of no layer")
      endif()
      if(NOT linked_layer IN_LIST may_link)
        message(FATAL_ERROR "${component} (layer ${layer}) links ${linked} of the layer ${linked_layer}, "
                            "which the layer ${layer} may not link (cmake/Architecture.cmake)")
      endif()
      string(APPEND graph "link\t${component}\t${linked}\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${VX_LAYERS_DIR}/components.txt CONTENT "${graph}")
endfunction()

function(_vx_code_files out)
  set(files)
  foreach(path IN LISTS ARGN)
    if(IS_DIRECTORY ${path})
      list(TRANSFORM VX_CODE_GLOBS PREPEND ${path}/ OUTPUT_VARIABLE globs)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${globs})
      list(APPEND files ${found})
    else()
      list(APPEND files ${path})
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(_vx_compiling_targets directory out)
  set(result)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      list(APPEND result ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    # Libraries built from sources outside the project (GoogleTest in a cross build) are not
    # the project's components.
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${subdirectory} NORMALIZE inside)
    if(inside)
      _vx_compiling_targets(${subdirectory} below)
      list(APPEND result ${below})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(vx_check_layers)
  get_property(components GLOBAL PROPERTY VX_COMPONENTS)
  get_property(shared_folders GLOBAL PROPERTY VX_SHARED_FOLDERS)
  get_property(absent GLOBAL PROPERTY VX_ABSENT_COMPONENTS)
  _vx_compiling_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    if(NOT target IN_LIST components)
      message(FATAL_ERROR "Target ${target} compiles code but is no component: declare its folders "
                          "and include folders with vx_component() (cmake/Layers.cmake)")
    endif()
  endforeach()
  _vx_check_layer_links("${components}")
  # A target sees another component's headers only by linking it: no include folder of the
  # source tree or of the published ones comes in otherwise.
  foreach(target IN LISTS components)
    get_property(own_roots GLOBAL PROPERTY VX_ROOTS_${target})
    get_property(uses GLOBAL PROPERTY VX_USES_${target})
    foreach(shared IN LISTS uses)
      get_property(shared_roots GLOBAL PROPERTY VX_ROOTS_${shared})
      list(APPEND own_roots ${shared_roots})
    endforeach()
    _vx_target_values(${target} folders INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
    foreach(folder IN LISTS folders)
      if(folder MATCHES "^\\$<" OR folder IN_LIST own_roots)
        continue()
      endif()
      _vx_in_sources(${folder} in_sources)
      cmake_path(IS_PREFIX VX_PUBLISHED_INCLUDE_DIR ${folder} NORMALIZE in_published)
      if(in_sources OR in_published)
        message(FATAL_ERROR "Target ${target} adds the include folder ${folder} by hand: it sees "
                            "another component's headers by linking that component")
      endif()
    endforeach()
  endforeach()

  # What every manifest shares: who owns which folder, and the include folders.
  set(common "source\t${CMAKE_SOURCE_DIR}\nbuild\t${CMAKE_BINARY_DIR}\n")
  if(absent)
    list(JOIN absent "\t" absent_words)
    string(APPEND common "absent\t${absent_words}\n")
  endif()
  foreach(holder IN LISTS components shared_folders absent)
    get_property(owns GLOBAL PROPERTY VX_OWNS_${holder})
    get_property(roots GLOBAL PROPERTY VX_ROOTS_${holder})
    foreach(path IN LISTS owns)
      string(APPEND common "owns\t${holder}\t${path}\n")
    endforeach()
    foreach(root IN LISTS roots)
      string(APPEND common "root\t${holder}\t${root}\n")
    endforeach()
  endforeach()

  foreach(target IN LISTS targets)
    _vx_linked_components(${target} linked)
    get_property(uses GLOBAL PROPERTY VX_USES_${target})
    # Header-only components are checked where they are used.
    set(context ${target} ${uses})
    foreach(component IN LISTS linked)
      get_target_property(type ${component} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        list(APPEND context ${component})
      endif()
    endforeach()

    get_property(owns GLOBAL PROPERTY VX_OWNS_${target})
    _vx_code_files(scanned ${owns})
    set(checked)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
      _vx_in_sources(${source} inside)
      if(inside AND EXISTS ${source})
        list(APPEND checked ${source})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES checked)
    set(watched ${checked} ${scanned})
    foreach(holder IN LISTS context)
      get_property(holder_owns GLOBAL PROPERTY VX_OWNS_${holder})
      _vx_code_files(holder_files ${holder_owns})
      list(APPEND watched ${holder_files})
    endforeach()
    list(REMOVE_DUPLICATES watched)

    set(allowed ${target} ${uses} ${linked})
    list(JOIN allowed "\t" allowed_words)
    list(JOIN context "\t" context_words)
    set(manifest_text "target\t${target}\nallowed\t${allowed_words}\ncontext\t${context_words}\n${common}")
    foreach(file IN LISTS checked)
      string(APPEND manifest_text "check\t${file}\n")
    endforeach()
    foreach(file IN LISTS scanned)
      string(APPEND manifest_text "scan\t${file}\n")
    endforeach()
    set(manifest ${VX_LAYERS_DIR}/${target}.layers)
    set(stamp ${VX_LAYERS_DIR}/${target}.checked)
    # Written only when it changes, so that a new configure step checks nothing again.
    file(CONFIGURE OUTPUT ${manifest} CONTENT "${manifest_text}")
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${Python3_EXECUTABLE} ${VX_LAYERS_CHECKER} ${manifest} --stamp ${stamp}
      DEPENDS ${manifest} ${VX_LAYERS_CHECKER} ${watched}
      COMMENT "Checking the includes of ${target}"
      VERBATIM)
    add_custom_target(${target}_layers DEPENDS ${stamp})
    add_dependencies(${target} ${target}_layers)
  endforeach()
endfunction()
