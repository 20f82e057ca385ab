/*
 * Hands out the commands of a panel's popup menu by the order in which they were added; an index
 * outside the list gives an empty string.
 */
#include "widgets/PanelServices.h"

namespace vellix {

PanelRegistration::PanelRegistration(IDtUnknown* owner) : ImplementationOf(owner) {}

PanelOrder::PanelOrder(IDtUnknown* owner) : ImplementationOf(owner) {}

PanelCommandTarget::PanelCommandTarget(IDtUnknown* owner) : ImplementationOf(owner) {}

DtString PanelCommandTarget::GetCommand(std::int32_t index) {
    if (index < 0 || index >= CountCommands()) return {};
    return fCommands[static_cast<std::size_t>(index)];
}

}  // namespace vellix
