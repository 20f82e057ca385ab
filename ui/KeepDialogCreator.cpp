/*
 * Defines a dialog's creator record and the one static factory that builds and frees it; the
 * constructor only picks two resource IDs for the base.
 */
#include "ui/KeepDialogCreator.h"

#include <type_traits>

#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "vx/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"

// Freeing skips the destructor, so a member that needs one must stop the build here.
static_assert(std::is_trivially_destructible_v<KeepDialogCreator>);

// The plug-in holds no ID-list resource 1300; what that means is the reader's.
KeepDialogCreator::KeepDialogCreator(IDtUnknown* owner)
    : ViewCreatorRecord(owner, kKeepDialogViewIndexRsrcID, kKeepDialogIDListRsrcID) {}

namespace {
constinit ImplementationFactory gKeepDialogCreatorFactory(kKeepDialogCreatorImpl, &ConstructForOwner<KeepDialogCreator>,
                                                          &FreeWithoutDestructor<KeepDialogCreator>, nullptr);
}

ImplementationFactory* KeepDialogCreatorFactory() { return &gKeepDialogCreatorFactory; }
