// Vellix's application class.
#include "HostIDs.h"
#include "app/Application.h"
#include "app/ImplementationRegistry.h"
#include "app/ResourceServices.h"
#include "objects/HostFactory.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {

// Must have run before Application's constructor creates its kApplicationBoss object, since
// creation goes by the class description added here.
void RegisterCoreClasses(ObjectModel& objects) {
    objects.Factories().Register(HostFactory<ImplementationRegistry>(kImplementationRegistryImpl));
    objects.Factories().Register(HostFactory<ResourceServices>(kResourceServicesImpl));
    // Each pair maps an interface to the number of its implementation, not to code: asking for
    // kSubjectIID on this class gives kSubjectImpl, and the factory register supplies what builds
    // it. An interface left out of this list is not bound by this description.
    objects.Classes().Add(ClassDescription{"kApplicationBoss",
                                           kApplicationBoss,
                                           kInvalidClass,
                                           {{kImplementationRegistryIID, kImplementationRegistryImpl},
                                            {kSubjectIID, kSubjectImpl},
                                            {kTextSelectionIID, kTextSelectionImpl},
                                            {kTextSelectionValuesIID, kTextSelectionValuesImpl},
                                            {kTextMarksIID, kTextMarksImpl},
                                            {kResourceServicesIID, kResourceServicesImpl}}},
                          "Vellix");
}

}  // namespace vellix
