// String-register services (kStringRegisterIID): Vellix asks each to register its string
// tables for a locale, at start and whenever the locale changes.
#pragma once

#include "vx/DtLocaleId.h"
#include "vx/DtString.h"
#include "vx/ImplementationOf.h"

class IStringRegister : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kStringRegisterIID;

    virtual void RegisterStrings(const DtLocaleId& locale) = 0;  // 3
};

class CStringRegister : public ImplementationOf<IStringRegister> {
public:
    explicit CStringRegister(IDtUnknown* owner) : ImplementationOf(owner) {}

protected:
    // Registers, for the locale, the string tables of the resource file that is open at this
    // moment (the innermost resource access), through its string-table locale indexes.
    void RegisterFromStringTableResources(const DtLocaleId& locale);
    ~CStringRegister() = default;
};

namespace vx {
// Vellix's string registration, which the runtime calls for RegisterFromStringTableResources.
using StringTableRegistrar = void (*)(const SysFile& resourceFile, const DtLocaleId& locale, void* context);
void SetStringTableRegistrar(StringTableRegistrar registrar, void* context);
}  // namespace vx
