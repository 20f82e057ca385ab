// The panel view of the "Keep Options" panel: a Vellix panel view whose popup menu is
// named "CorvallePopup".
#pragma once

#include "vx/widgets/CControlView.h"

class KeepOptionsPanelView : public PanelView {
public:
    explicit KeepOptionsPanelView(IDtUnknown* owner);
    ~KeepOptionsPanelView() override;
    // Takes one value and does nothing.
    virtual void Reserved(std::uint32_t value);
};
