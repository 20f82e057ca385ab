// How a panel takes its place among Vellix's panels: its entry in the panel menu
// (kPanelRegistrationIID), its position there (kPanelOrderIID), and the commands of its
// popup menu (kPanelCommandIID).
#pragma once

#include "vx/DtString.h"
#include "vx/IDtUnknown.h"
#include "vx/ids/ScrivelIDs.h"

class IPanelRegistration : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kPanelRegistrationIID;

    virtual void SetPanelName(const DtString& name) = 0;  // 3
    virtual DtString GetPanelName() = 0;                  // 4
    virtual void SetRegistered(bool16 registered) = 0;    // 5
    // Whether the panel is listed in the panel menu.
    virtual bool16 IsRegistered() = 0;  // 6
};

class IPanelOrder : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kPanelOrderIID;

    // Panels are listed by rising position; equal positions keep their registration order.
    virtual void SetPosition(std::int32_t position) = 0;  // 3
    virtual std::int32_t GetPosition() = 0;               // 4
};

class IPanelCommand : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kPanelCommandIID;

    virtual void AddCommand(const DtString& name) = 0;  // 3
    virtual std::int32_t CountCommands() = 0;           // 4
    // Empty outside the list.
    virtual DtString GetCommand(std::int32_t index) = 0;  // 5
};
