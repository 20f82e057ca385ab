#include "plugin/FactoryAccessors.h"
#include "plugin/ImplementationFactory.h"
#include "vx/Types.h"

namespace {
// Zero at load and set by nothing: the references below never run, but they keep every
// factory unit in the library.
volatile std::int16_t gLinkFactories = 0;

using FactoryAccessor = ImplementationFactory* (*)();

// Every factory unit, in the plug-in's link order.
constexpr FactoryAccessor kFactoryUnits[] = {
    &KeepPlugInFileDataFactory,      &KeepDialogCreatorFactory,       &KeepDialogHookCreatorFactory,
    &KeepStringRegisterFactory,      &KeepOptionsPanelViewFactory,    &KeepAllLinesObserverFactory,
    &KeepBreakBeforeObserverFactory, &KeepFirstNLinesObserverFactory, &KeepFromToObserverFactory,
    &KeepLastNLinesObserverFactory,  &KeepTogetherObserverFactory,    &KeepWithNextNLinesObserverFactory,
    &KeepWithNextObserverFactory,
};
}  // namespace

void LinkAllFactories() {
    if (gLinkFactories == 0) return;
    for (const FactoryAccessor accessor : kFactoryUnits) accessor();
}

ImplementationFactory* ThreadFactoryList() {
    ImplementationFactory* head = nullptr;
    for (const FactoryAccessor accessor : kFactoryUnits) {
        ImplementationFactory* node = accessor();
        node->fNext = head;
        head = node;
    }
    return head;
}
