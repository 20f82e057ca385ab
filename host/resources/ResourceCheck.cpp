/*
 * Checks a library's resources by running the parser for each known type and discarding the
 * result; a thrown ResourceError is the verdict. Class parents are gathered from the whole file
 * first, because parsing a view needs them whatever the order of the entries. Locale indexes get
 * one further check, that their targets exist in the store.
 */
#include "resources/ResourceCheck.h"

#include "resources/IDList.h"
#include "resources/LocaleIndex.h"
#include "resources/Records.h"
#include "resources/StringTable.h"
#include "resources/ViewTree.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {

std::map<ClassID, ClassID> ParentsInFile(const ResourceStore& store) {
    std::map<ClassID, ClassID> parents;
    for (const ResourceEntry* entry : store.OfType(kClassDescriptionResourceType)) {
        // A bad description is passed over here, but CheckResources parses it again with nothing
        // to catch the error.
        try {
            const ClassDescription description = ParseClassDescription(*entry, store.FileName());
            // When two descriptions give the same class, the later one replaces the earlier.
            parents[description.classID] = description.parent;
        } catch (const ResourceError&) {
        }
    }
    return parents;
}

ClassParents ParentLookup(const std::map<ClassID, ClassID>& parents) {
    // The function keeps a reference to the map, which must outlive it; a temporary map would
    // leave it dangling. A class that is not in the map gives 0.
    return [&parents](ClassID widgetClass) -> ClassID {
        const auto found = parents.find(widgetClass);
        return found == parents.end() ? 0 : found->second;
    };
}

void CheckResources(const ResourceStore& store) {
    const std::string& file = store.FileName();
    const std::map<ClassID, ClassID> parents = ParentsInFile(store);
    const ClassParents lookup = ParentLookup(parents);
    for (const ResourceEntry& entry : store.Entries()) {
        switch (entry.type) {
            case kVersionInfoResourceType:
                ParseVersionInfo(entry, file);
                break;
            case kClassDescriptionResourceType:
                ParseClassDescription(entry, file);
                break;
            case kDependencyResourceType:
                ParseDependency(entry, file);
                break;
            case kPlugInVersionResourceType:
                ParsePlugInVersion(entry, file);
                break;
            case kViewResourceType:
                ParseView(entry, file, lookup);
                break;
            case kStringTableResourceType:
                ParseStringTable(entry, file);
                break;
            case kIDListResourceType:
                ParseIDList(entry, file);
                break;
            case kLocaleIndexResourceType: {
                const LocaleIndex index = ParseLocaleIndex(entry, file);
                for (const LocaleIndexEntry& indexEntry : index.entries) {
                    // An index of type 504 that sends a locale to ID 900 passes only if the store
                    // holds type 504 ID 900.
                    if (!store.Find(index.indexedType, indexEntry.resourceID)) {
                        throw ResourceError(DescribeResource(file, entry.type, entry.id) + ": locale " +
                                            std::to_string(indexEntry.locale) + " names resource type " +
                                            std::to_string(index.indexedType) + " ID " +
                                            std::to_string(indexEntry.resourceID) + ", which the file lacks");
                    }
                }
                break;
            }
            // Types without a parser here are accepted unread.
            default:
                break;
        }
    }
}

}  // namespace vellix
