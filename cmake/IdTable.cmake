# vx_generate_id_table(<output.cpp> <headers...>)
#
# Writes a C++ table of every ID that the headers declare, one per line as
# "inline constexpr <Type> <kName> = <value>;", so that listings can name IDs by the same
# symbols as the code. Re-runs when a header changes.
function(vx_generate_id_table output)
  set(entries "")
  foreach(header IN LISTS ARGN)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(STRINGS ${header} lines REGEX "^inline constexpr [A-Za-z:_0-9]+ k[A-Za-z0-9_]+ = (0x[0-9A-Fa-f]+|[0-9]+);")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^inline constexpr ([A-Za-z:_0-9]+) (k[A-Za-z0-9_]+) = (0x[0-9A-Fa-f]+|[0-9]+);.*"
             "    {\"\\1\", \"\\2\", \\3}," entry "${line}")
      string(APPEND entries "${entry}\n")
    endforeach()
  endforeach()
  set(content "// Generated from the ID headers by the build; do not edit.\n#include \"cli/IdTable.h\"\n\nnamespace vellix {\nconst std::vector<IdTableEntry>& PublishedIdTable() {\n    static const std::vector<IdTableEntry> table = {\n${entries}    };\n    return table;\n}\n}  // namespace vellix\n")
  file(CONFIGURE OUTPUT ${output} CONTENT "${content}")
endfunction()
