// The views that plug-ins publish: every class whose description binds Scrivel's view-creator
// interface (kViewCreatorDataIID), with the record that an object of the class carries, and
// whether the class opens a panel or a dialog. The console finds the Keep Options panel and dialog
// this way, by what the plug-in's class descriptions and records say rather than by its
// class IDs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Application.h"
#include "vx/InterfacePtr.h"
#include "vx/Types.h"
#include "vx/scrivel/IScrivelViews.h"

namespace vellix {

enum class ViewKind { kNone, kPanel, kDialog };

struct CreatorRecord {
    ClassID creatorClass = 0;
    // Why the class's object gave no record; the fields below are 0 then.
    std::string fault;
    ResourceID viewIndex = 0;  // a view locale index (type 503) of the plug-in
    PluginID plugIn = 0;
    std::int32_t kind = 0;
    ResourceID idList = 0;  // an ID list (type 505)
};

// Scrivel's views service, which reads the creator records as Scrivel does; null, with the
// reason in `whyNot`, when Scrivel offers none.
InterfacePtr<IScrivelViews> CreateScrivelViews(ObjectModel& objects, std::string& whyNot);

// In class ID order. A class whose object cannot be made, or carries no record, is listed
// with the fault.
std::vector<CreatorRecord> ReadCreatorRecords(ObjectModel& objects);

// What a creator's class carries besides the record says what it opens: the widget that
// holds a panel's content serves kAttributePanelIID, the object that opens a dialog serves
// kDialogControllerIID. kNone for neither.
ViewKind KindOfCreator(const ClassTable& classes, ClassID creatorClass);

}  // namespace vellix
