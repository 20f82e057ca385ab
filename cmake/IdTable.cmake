# vx_id_table(<output.cpp> <function> <headers...>)
#
# Has vxrc write a C++ table of every ID that the headers declare, read by the same parser
# that reads them for the resource sources, so that listings and the console name IDs by
# the same symbols as the code. The table is `const std::vector<IdTableEntry>& <function>()`,
# declared in host/session/IdTable.h; it is written again when a header changes.
function(vx_id_table output function)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${VX_VXRC} ids --cpp ${output} --name ${function} --include session/IdTable.h ${ARGN}
    DEPENDS ${VX_VXRC_TARGET} ${ARGN}
    COMMENT "Writing the ID table ${function}"
    VERBATIM)
endfunction()
