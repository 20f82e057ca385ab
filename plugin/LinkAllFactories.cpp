#include "plugin/FactoryAccessors.h"
#include "plugin/ImplementationFactory.h"
#include "vx/Types.h"

namespace {
// Zero at load and set by nothing: the references below never run, but they keep every
// factory unit in the library.
volatile std::int16_t gLinkFactories = 0;
}  // namespace

void LinkAllFactories() {
    if (gLinkFactories == 0) return;
    KeepPlugInFileDataFactory();
    KeepDialogCreatorFactory();
    KeepDialogHookCreatorFactory();
    KeepStringRegisterFactory();
    KeepOptionsPanelViewFactory();
    KeepAllLinesObserverFactory();
    KeepBreakBeforeObserverFactory();
    KeepFirstNLinesObserverFactory();
    KeepFromToObserverFactory();
    KeepLastNLinesObserverFactory();
    KeepTogetherObserverFactory();
    KeepWithNextNLinesObserverFactory();
    KeepWithNextObserverFactory();
}
