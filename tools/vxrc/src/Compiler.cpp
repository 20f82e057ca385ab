/*
 * Runs the compilation in a fixed order: all ID headers go into one symbol table, each source is
 * read against it, the resources of all sources are linked together, and the chosen form is
 * written.
 */
#include "vxrc/Compiler.h"

#include "vxrc/Container.h"
#include "vxrc/ResFile.h"
#include "vxrc/ResourceSet.h"
#include "vxrc/SourceReader.h"
#include "vxrc/SymbolTable.h"

namespace vxrc {

std::vector<std::uint8_t> Compile(const std::vector<std::filesystem::path>& idHeaders,
                                  const std::vector<std::filesystem::path>& sources, OutputForm form) {
    SymbolTable symbols;
    for (const auto& header : idHeaders) symbols.ReadHeader(header);
    std::vector<Resource> resources;
    for (const auto& source : sources) {
        auto fromSource = ReadSourceFile(source, symbols);
        resources.insert(resources.end(), std::make_move_iterator(fromSource.begin()),
                         std::make_move_iterator(fromSource.end()));
    }
    // Linking waits for the last source, so that a resource can refer to one from a later source.
    // Both writers need the sorted result.
    const std::vector<Resource> linked = LinkResources(std::move(resources));
    return form == OutputForm::kResFile ? WriteResFile(linked) : WriteContainer(linked);
}

}  // namespace vxrc
