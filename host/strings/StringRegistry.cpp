/*
 * Collects translations from resource files into one map and looks texts up in it. While a
 * registry exists, it is set as the string table registrar, so registration calls arrive at
 * RegisterTables, which passes them to RegisterFromFile and turns a ResourceError into a noted
 * problem. Translate then reads what has been gathered until Clear empties it.
 */
#include "strings/StringRegistry.h"

#include <utility>

#include "plugins/SysFilePath.h"
#include "resources/LocaleIndex.h"
#include "resources/StringTable.h"
#include "vx/CStringRegister.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {
namespace {
// The context is the registry that the constructor handed over. Only ResourceError is caught here;
// other exceptions pass through.
void RegisterTables(const SysFile& file, const DtLocaleId& locale, void* context) {
    auto* registry = static_cast<StringRegistry*>(context);
    try {
        registry->RegisterFromFile(file, locale);
    } catch (const ResourceError& error) {
        // A service's malformed tables translate nothing; the others still register.
        registry->NoteProblem("the string tables for locale " + std::to_string(locale.GetCode()) +
                              " are not registered: " + error.what());
    }
}
}  // namespace

StringRegistry::StringRegistry(LoadedResources loaded) : fLoaded(std::move(loaded)) {
    // The registrar keeps this object's address, so the registry must not move, and the destructor
    // has to withdraw it.
    vx::SetStringTableRegistrar(&RegisterTables, this);
}

StringRegistry::~StringRegistry() { vx::SetStringTableRegistrar(nullptr, nullptr); }

void StringRegistry::RegisterFromFile(const SysFile& file, const DtLocaleId& locale) {
    const FileResources store(PathOf(file), fLoaded);
    for (const ResourceEntry* entry : store->OfType(kLocaleIndexResourceType)) {
        const LocaleIndex index = ParseLocaleIndex(*entry, store->FileName());
        if (index.indexedType != kStringTableResourceType) continue;
        const auto tableID = index.ResourceFor(locale.GetCode());
        // A locale that the index does not list is no error; the file just adds nothing through
        // that index.
        if (!tableID) continue;
        const ResourceEntry* table = store->Find(kStringTableResourceType, *tableID);
        // An index that names an absent table is malformed. Pairs taken from earlier indexes of
        // the file stay registered when this throws.
        if (!table) {
            throw ResourceError(DescribeResource(store->FileName(), kLocaleIndexResourceType, entry->id) +
                                ": names string table " + std::to_string(*tableID) + " for locale " +
                                std::to_string(locale.GetCode()) + ", which the file lacks");
        }
        for (const StringPair& pair : ParseStringTable(*table, store->FileName()).pairs) {
            // A key met again takes the newer translation, so the order of registration decides
            // which one is shown.
            fTranslations.insert_or_assign(pair.key.GetText(), pair.translation);
        }
    }
}

void StringRegistry::Clear() {
    fTranslations.clear();
    fProblems.clear();
}

DtString StringRegistry::Translate(const DtString& text) const {
    auto it = fTranslations.find(text.GetText());
    return it == fTranslations.end() ? text : it->second;
}

}  // namespace vellix
