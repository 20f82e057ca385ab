/*
 * Looks up locale resources, views and ID lists in plug-in resource files, and passes locale,
 * translation and plug-in queries to the application. The three lookups open the file through
 * FileResources, giving it the loader's copy to use if there is one, and turn a ResourceError into
 * a failure value plus a text in fLastError. A success does not clear that text, so GetLastError
 * describes a call only right after that call failed.
 */
#include "app/ResourceServices.h"

#include "app/Application.h"
#include "plugins/SysFilePath.h"
#include "resources/FileResources.h"
#include "resources/IDList.h"
#include "resources/LocaleIndex.h"
#include "views/ViewBuilder.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {
namespace {
// What the running application's loader read for the file; FileResources reads the others.
const ResourceStore* ReadByLoader(const std::string& file) {
    // Running() can be null, so it is tested before use.
    const Application* app = Application::Running();
    return app ? app->ResourcesRead(file) : nullptr;
}
}  // namespace

LocaleCode ResourceServices::GetLocale() { return Application::Current().Locale(); }

ResourceID ResourceServices::FindLocaleResource(const SysFile& file, ResourceID indexID, LocaleCode locale) {
    try {
        const FileResources store(PathOf(file), ReadByLoader);
        const ResourceEntry* entry = store->Find(kLocaleIndexResourceType, indexID);
        // Caught below in this method, which stores the text and returns 0, just as for a file
        // that cannot be read.
        if (!entry) throw ResourceError(store->FileName() + ": no locale index " + std::to_string(indexID));
        const auto resource = ParseLocaleIndex(*entry, store->FileName()).ResourceFor(locale);
        if (!resource) {
            throw ResourceError(DescribeResource(store->FileName(), kLocaleIndexResourceType, indexID) +
                                ": no entry for locale " + std::to_string(locale));
        }
        return *resource;
    } catch (const ResourceError& error) {
        fLastError = DtString::FromUTF8(error.what());
        return 0;
    }
}

IDtUnknown* ResourceServices::BuildView(const SysFile& file, ResourceID viewID) {
    try {
        const FileResources store(PathOf(file), ReadByLoader);
        return ViewBuilder(Application::Current().Objects()).Build(*store, viewID);
    } catch (const ResourceError& error) {
        fLastError = DtString::FromUTF8(error.what());
        return nullptr;
    }
}

bool16 ResourceServices::ReadIDList(const SysFile& file, ResourceID listID, UIDList* ids) {
    try {
        const FileResources store(PathOf(file), ReadByLoader);
        const ResourceEntry* entry = store->Find(kIDListResourceType, listID);
        if (!entry) {
            fLastError = DtString::FromUTF8(store->FileName() + ": no ID list " + std::to_string(listID));
            return kFalse16;
        }
        // Without ids the list is not parsed, so success then means only that the resource exists.
        // The new list is complete before it is assigned, so a parse error leaves *ids as it was.
        if (ids) *ids = UIDList(ParseIDList(*entry, store->FileName()));
        return kTrue16;
    } catch (const ResourceError& error) {
        fLastError = DtString::FromUTF8(error.what());
        return kFalse16;
    }
}

DtString ResourceServices::Translate(const DtString& text) { return Application::Current().Strings().Translate(text); }

bool16 ResourceServices::FindPlugInResourceFile(PluginID plugIn, SysFile* file) {
    const LoadedPlugIn* loaded = Application::Current().PlugIns().Find(plugIn);
    if (!loaded) return kFalse16;
    // file may be null when the caller only asks whether the plug-in is loaded.
    if (file) *file = SysFileOf(loaded->resourceFile);
    return kTrue16;
}

}  // namespace vellix
