// Vellix's services over plug-in resource files (kResourceServicesIID on the application
// object), for Scrivel's panels and dialogs.
#pragma once

#include "vx/IResourceServices.h"
#include "vx/ImplementationOf.h"

namespace vellix {

class ResourceServices final : public ImplementationOf<IResourceServices> {
public:
    explicit ResourceServices(IDtUnknown* owner) : ImplementationOf(owner) {}

    LocaleCode GetLocale() override;
    ResourceID FindLocaleResource(const SysFile& file, ResourceID indexID, LocaleCode locale) override;
    IDtUnknown* BuildView(const SysFile& file, ResourceID viewID) override;
    bool16 ReadIDList(const SysFile& file, ResourceID listID, UIDList* ids) override;
    DtString GetLastError() override { return fLastError; }
    DtString Translate(const DtString& text) override;
    bool16 FindPlugInResourceFile(PluginID plugIn, SysFile* file) override;

private:
    DtString fLastError;
};

}  // namespace vellix
