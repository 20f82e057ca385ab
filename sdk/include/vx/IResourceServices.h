// Vellix's services over plug-in resource files (kResourceServicesIID on the application
// object): the current locale, locale indexes, ID lists, view building and translation.
#pragma once

#include "vx/DtString.h"
#include "vx/IDtUnknown.h"
#include "vx/UIDList.h"

class IResourceServices : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kResourceServicesIID;

    virtual LocaleCode GetLocale() = 0;  // 3
    // The resource that the locale index `indexID` of the file names for the locale; 0 when
    // the index or its entry is missing (GetLastError tells which).
    virtual ResourceID FindLocaleResource(const SysFile& file, ResourceID indexID, LocaleCode locale) = 0;  // 4
    // Builds the widget tree of view `viewID` of the file; the root, referenced, or null
    // with the reason in GetLastError. Nothing is built from a malformed view.
    virtual IDtUnknown* BuildView(const SysFile& file, ResourceID viewID) = 0;  // 5
    // The IDs of the ID-list resource; false when the file has no such resource.
    virtual bool16 ReadIDList(const SysFile& file, ResourceID listID, UIDList* ids) = 0;  // 6
    virtual DtString GetLastError() = 0;                                                  // 7
    // A view text through the current locale's string tables; as stored without a key.
    virtual DtString Translate(const DtString& text) = 0;  // 8
    // The resource file of the loaded plug-in with that ID; false when none is loaded.
    virtual bool16 FindPlugInResourceFile(PluginID plugIn, SysFile* file) = 0;  // 9
};
