/*
 * Builds one map from declared type and number to name, and returns a function that searches it
 * and gives an empty string for an unknown ID.
 */
#include "cli/IdNames.h"

#include <map>
#include <string>
#include <utility>

#include "session/IdTable.h"

namespace vellix {
namespace {
// The spellings must equal the type texts in PublishedIdTable(), since they are half of the key.
std::string_view TypeOf(IdKind kind) {
    switch (kind) {
        case IdKind::Class:
            return "ClassID";
        case IdKind::Interface:
            return "InterfaceID";
        case IdKind::Implementation:
            return "ImplementationID";
        case IdKind::Widget:
            return "WidgetID";
    }
    return {};
}
}  // namespace

NameLookup PublishedNames(const ClassTable* classes) {
    // Shared, because the returned function outlives this call and its copies use the same map.
    auto names = std::make_shared<std::map<std::pair<std::string_view, std::uint32_t>, std::string>>();
    for (const IdTableEntry& entry : PublishedIdTable()) {
        names->emplace(std::make_pair(entry.type, static_cast<std::uint32_t>(entry.value)), std::string(entry.name));
    }
    if (classes) {
        for (const auto& [id, classEntry] : classes->All()) {
            if (!classEntry.description.name.empty()) {
                // emplace keeps an existing entry, so a published name wins over the one in the
                // description.
                names->emplace(std::make_pair(std::string_view("ClassID"), id), classEntry.description.name);
            }
        }
    }
    return [names](IdKind kind, std::uint32_t id) -> std::string {
        auto it = names->find({TypeOf(kind), id});
        return it == names->end() ? std::string() : it->second;
    };
}

}  // namespace vellix
