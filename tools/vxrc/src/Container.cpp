/*
 * Hands the linked resources to the format layer and turns its size error into a CompileError.
 */
#include "vxrc/Container.h"

#include "vx/formats/Container.h"

namespace vxrc {

std::vector<std::uint8_t> WriteContainer(const std::vector<Resource>& linked) {
    std::vector<vx::formats::ResourceEntry> entries;
    entries.reserve(linked.size());
    for (const auto& resource : linked)
        entries.push_back({resource.type, resource.id, resource.language, resource.data});
    try {
        return vx::formats::WriteContainer(entries);
    } catch (const vx::formats::ContainerTooLarge& error) {
        // Entries stand in the order of the linked resources, so an entry's index also finds the
        // resource to blame.
        throw CompileError(linked[error.entryIndex].where, error.what());
    }
}

}  // namespace vxrc
