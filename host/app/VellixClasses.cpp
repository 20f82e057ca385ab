/*
 * Registers the core, subject, widget and text classes, in that order, with the object model it is
 * given.
 */
#include "app/Application.h"
#include "subjects/SubjectClasses.h"
#include "text/TextClasses.h"
#include "widgets/WidgetClasses.h"

namespace vellix {

void RegisterCoreClasses(ObjectModel& objects);

void RegisterVellixClasses(ObjectModel& objects) {
    RegisterCoreClasses(objects);
    RegisterSubjectClasses(objects);
    RegisterWidgetClasses(objects);
    RegisterTextClasses(objects);
}

}  // namespace vellix
