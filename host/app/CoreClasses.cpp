// Vellix's application class.
#include "HostIDs.h"
#include "vx/ids/VellixIDs.h"
#include "app/Application.h"
#include "objects/HostFactory.h"
#include "objects/ImplementationRegistry.h"

namespace vellix {

void RegisterCoreClasses(ObjectModel& objects) {
    objects.Factories().Register(HostFactory<ImplementationRegistry>(kImplementationRegistryImpl));
    objects.Classes().Add(ClassDescription{"kApplicationBoss",
                                           kApplicationBoss,
                                           kInvalidClass,
                                           {{kImplementationRegistryIID, kImplementationRegistryImpl},
                                            {kSubjectIID, kSubjectImpl},
                                            {kTextSelectionIID, kTextSelectionImpl}}},
                          "Vellix");
}

}  // namespace vellix
