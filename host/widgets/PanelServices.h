// Vellix's implementations that panel plug-ins bind by ID: a panel's entry and position in
// the panel menu, the commands of its popup menu, and the service providers by which
// Vellix finds panels and string registers among the plug-ins' objects.
#pragma once

#include <vector>

#include "vx/IServiceProvider.h"
#include "vx/ImplementationOf.h"
#include "vx/widgets/IPanelRegistration.h"

namespace vellix {

class PanelRegistration final : public ImplementationOf<IPanelRegistration> {
public:
    explicit PanelRegistration(IDtUnknown* owner);
    void SetPanelName(const DtString& name) override { fName = name; }
    DtString GetPanelName() override { return fName; }
    void SetRegistered(bool16 registered) override { fRegistered = ToBool16(registered != 0); }
    bool16 IsRegistered() override { return fRegistered; }

private:
    DtString fName;
    bool16 fRegistered = kFalse16;
};

class PanelOrder final : public ImplementationOf<IPanelOrder> {
public:
    explicit PanelOrder(IDtUnknown* owner);
    void SetPosition(std::int32_t position) override { fPosition = position; }
    std::int32_t GetPosition() override { return fPosition; }

private:
    std::int32_t fPosition = 0;
};

class PanelCommandTarget final : public ImplementationOf<IPanelCommand> {
public:
    explicit PanelCommandTarget(IDtUnknown* owner);
    void AddCommand(const DtString& name) override { fCommands.push_back(name); }
    std::int32_t CountCommands() override { return static_cast<std::int32_t>(fCommands.size()); }
    DtString GetCommand(std::int32_t index) override;

private:
    std::vector<DtString> fCommands;
};

// The service an object provides is fixed by the implementation its class binds.
template <ServiceKind kKind>
class ServiceProvider final : public ImplementationOf<IServiceProvider> {
public:
    explicit ServiceProvider(IDtUnknown* owner) : ImplementationOf(owner) {}
    ServiceKind GetServiceKind() override { return kKind; }
};

using PanelService = ServiceProvider<ServiceKind::kPanel>;
using StringRegisterService = ServiceProvider<ServiceKind::kStringRegister>;

}  // namespace vellix
