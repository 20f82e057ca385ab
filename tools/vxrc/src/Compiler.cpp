#include "vxrc/Compiler.h"

#include "vxrc/Container.h"
#include "vxrc/ResourceSet.h"
#include "vxrc/SourceReader.h"
#include "vxrc/SymbolTable.h"

namespace vxrc {

std::vector<std::uint8_t> CompileContainer(const std::vector<std::filesystem::path>& idHeaders,
                                           const std::vector<std::filesystem::path>& sources) {
    SymbolTable symbols;
    for (const auto& header : idHeaders) symbols.ReadHeader(header);
    std::vector<Resource> resources;
    for (const auto& source : sources) {
        auto fromSource = ReadSourceFile(source, symbols);
        resources.insert(resources.end(), std::make_move_iterator(fromSource.begin()),
                         std::make_move_iterator(fromSource.end()));
    }
    return WriteContainer(LinkResources(std::move(resources)));
}

}  // namespace vxrc
