# The IDs that Vellix and Scrivel publish (resource types, block tags, classes, interfaces,
# widgets), header-only: the format layer and the resource compiler read them without the
# SDK runtime, also in the resource compiler's project of its own.
add_library(VellixIDs INTERFACE)
vx_component(VellixIDs LAYER sdk PUBLISH ${CMAKE_CURRENT_LIST_DIR}/include vx/ids vx/Types.h)
