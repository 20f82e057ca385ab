/*
 * Hands the innermost open resource file and a locale to the registrar set beforehand.
 */
#include "vx/CStringRegister.h"
#include "vx/FaultInjection.h"
#include "vx/WBaseResourceAccess.h"

namespace {
vx::StringTableRegistrar gRegistrar = nullptr;
void* gRegistrarContext = nullptr;
}  // namespace

void CStringRegister::RegisterFromStringTableResources(const DtLocaleId& locale) {
    // Comes before the checks, so an armed fault throws even when there is nothing to register.
    vx::FaultPoint("RegisterFromStringTableResources");
    const WBaseResourceAccess::ResourceFileInfo* file = vx::CurrentResourceFile();
    // Without a registrar or a file the call does nothing.
    if (!gRegistrar || !file || file->fNoFile) return;
    gRegistrar(file->fPath, locale, gRegistrarContext);
}

namespace vx {
void SetStringTableRegistrar(StringTableRegistrar registrar, void* context) {
    gRegistrar = registrar;
    gRegistrarContext = context;
}
}  // namespace vx
