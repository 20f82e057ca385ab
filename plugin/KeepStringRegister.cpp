/*
 * Registers the plug-in's string tables for the locale that the host asks for, and pairs the class
 * with a factory that frees it as plain memory.
 */
#include "plugin/KeepStringRegister.h"

#include <type_traits>

#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "vx/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"
#include "plugin/KeepResourceAccess.h"

// Its factory frees it without running a destructor, so it must own nothing.
static_assert(std::is_trivially_destructible_v<KeepStringRegister>);

void KeepStringRegister::RegisterStrings(const DtLocaleId& locale) {
    // Not used by name, but it lives until the function returns and so spans the registration
    // call.
    KeepResourceAccess access;
    RegisterFromStringTableResources(locale);
}

namespace {
// FreeWithoutDestructor skips destructors, which is why a member that needs one would stop the
// build at the assertion above.
constinit ImplementationFactory gKeepStringRegisterFactory(kKeepStringRegisterImpl,
                                                           &ConstructForOwner<KeepStringRegister>,
                                                           &FreeWithoutDestructor<KeepStringRegister>, nullptr);
}

ImplementationFactory* KeepStringRegisterFactory() { return &gKeepStringRegisterFactory; }
