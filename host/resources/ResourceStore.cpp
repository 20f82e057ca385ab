/*
 * Searches the list that a concrete store returns from Entries() and words the resource names used
 * in messages. Both lookups return pointers into that list, so they hold as long as it is
 * unchanged.
 */
#include "resources/ResourceStore.h"

#include <algorithm>

#include "vx/ids/VellixIDs.h"

namespace vellix {

const ResourceEntry* ResourceStore::Find(std::uint32_t type, std::uint32_t id) const {
    const auto& entries = Entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const ResourceEntry& entry) {
        return entry.type == type && entry.id == id && entry.language == kResourceLanguageEnglishUS;
    });
    return found == entries.end() ? nullptr : &*found;
}

// Keeps the order of Entries(), and is empty when no type matches.
std::vector<const ResourceEntry*> ResourceStore::OfType(std::uint32_t type) const {
    std::vector<const ResourceEntry*> result;
    for (const auto& entry : Entries()) {
        if (entry.type == type) result.push_back(&entry);
    }
    return result;
}

std::string DescribeResource(const std::string& fileName, std::uint32_t type, std::uint32_t id) {
    return "type " + std::to_string(type) + " ID " + std::to_string(id) + " in " + fileName;
}

}  // namespace vellix
