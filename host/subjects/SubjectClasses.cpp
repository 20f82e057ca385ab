/*
 * Adds a factory for Subject to the object model's factories, under kSubjectImpl.
 */
#include "subjects/SubjectClasses.h"

#include "HostIDs.h"
#include "objects/HostFactory.h"
#include "subjects/Subject.h"

namespace vellix {

void RegisterSubjectClasses(ObjectModel& objects) { objects.Factories().Register(HostFactory<Subject>(kSubjectImpl)); }

}  // namespace vellix
