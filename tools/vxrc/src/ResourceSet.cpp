/*
 * Puts resources in order of type, ID and language, and rejects the set if a definition is
 * repeated or a reference has no target. Sorting must come first, because the duplicate search
 * compares neighbours.
 */
#include "vxrc/ResourceSet.h"

#include <algorithm>
#include <string>

namespace vxrc {

namespace {
std::string Name(std::uint32_t type, std::uint32_t id) {
    return "type " + std::to_string(type) + " ID " + std::to_string(id);
}

bool Before(const Resource& a, const Resource& b) {
    if (a.type != b.type) return a.type < b.type;
    if (a.id != b.id) return a.id < b.id;
    return a.language < b.language;
}
}  // namespace

std::vector<Resource> LinkResources(std::vector<Resource> resources) {
    // Stable, so that of two definitions the later one in the sources is reported.
    std::stable_sort(resources.begin(), resources.end(), Before);
    // Language is left out, so one type and ID in two languages also counts as a duplicate. They
    // are still neighbours, since language is the last sort key.
    const auto duplicate = std::adjacent_find(resources.begin(), resources.end(), [](const auto& a, const auto& b) {
        return a.type == b.type && a.id == b.id;
    });
    if (duplicate != resources.end()) {
        const Resource& later = *std::next(duplicate);
        throw CompileError(later.where, "resource " + Name(later.type, later.id) + " is already defined at " +
                                            duplicate->where.ToString());
    }
    // Runs over the complete set, so a reference may point to a resource that comes later in the
    // order.
    for (const auto& resource : resources) {
        for (const auto& reference : resource.references) {
            const bool found = std::any_of(resources.begin(), resources.end(), [&](const Resource& r) {
                return r.type == reference.type && r.id == reference.id;
            });
            if (!found) {
                throw CompileError(reference.where,
                                   "resource " + Name(reference.type, reference.id) + " is defined by no source");
            }
        }
    }
    return resources;
}

}  // namespace vxrc
