/*
 * Same pattern as the dialog's own creator record, with a different pair of resource IDs passed to
 * the base and a separate static factory.
 */
#include "ui/KeepDialogHookCreator.h"

#include <type_traits>

#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "vx/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"

static_assert(std::is_trivially_destructible_v<KeepDialogHookCreator>);

KeepDialogHookCreator::KeepDialogHookCreator(IDtUnknown* owner)
    : ViewCreatorRecord(owner, kKeepPanelViewIndexRsrcID, kKeepDialogHookIDListRsrcID) {}

namespace {
// Constant initialization means the factory is ready before any dynamic initializer can ask for
// its address.
constinit ImplementationFactory gKeepDialogHookCreatorFactory(kKeepDialogHookCreatorImpl,
                                                              &ConstructForOwner<KeepDialogHookCreator>,
                                                              &FreeWithoutDestructor<KeepDialogHookCreator>, nullptr);
}

ImplementationFactory* KeepDialogHookCreatorFactory() { return &gKeepDialogHookCreatorFactory; }
