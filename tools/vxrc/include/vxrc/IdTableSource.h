// The IDs of the headers as a C++ table, so that a program names IDs by the same symbols as
// the code that defines them without compiling against those headers.
#pragma once

#include <string>

#include "vxrc/SymbolTable.h"

namespace vxrc {

struct IdTableNames {
    // The function that returns the table, with its namespace: "vellix::PublishedIdTable".
    std::string function;
    // The header that declares the function and the entry type IdTableEntry in its namespace.
    std::string declaringHeader;
};

// A source file that defines
//   const std::vector<IdTableEntry>& FUNCTION();
// whose entries {"ClassID", "kKeepDialogBoss", 0x4E02} follow the headers' order.
std::string IdTableSource(const SymbolTable& symbols, const IdTableNames& names);

}  // namespace vxrc
