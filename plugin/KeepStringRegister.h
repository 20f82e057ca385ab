// The plug-in's string-register service: registers its string tables for a locale.
#pragma once

#include "vx/CStringRegister.h"

class KeepStringRegister final : public CStringRegister {
public:
    explicit KeepStringRegister(IDtUnknown* owner) : CStringRegister(owner) {}
    void RegisterStrings(const DtLocaleId& locale) override;
};
