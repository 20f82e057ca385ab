// The locale Vellix runs in: a locale code that chooses view layouts and string tables.
#pragma once

#include "vx/Types.h"

class DtLocaleId {
public:
    constexpr DtLocaleId() = default;
    constexpr explicit DtLocaleId(LocaleCode code) : fCode(code) {}
    constexpr LocaleCode GetCode() const { return fCode; }
    friend constexpr bool operator==(const DtLocaleId&, const DtLocaleId&) = default;

private:
    LocaleCode fCode = 1;
};
