/*
 * Makes Scrivel's views service and gathers the records that view creators publish, turning an
 * ObjectError into text for the caller. ReadCreatorRecords goes through the class table and makes
 * an object of each class that binds the record interface, so one class that fails costs its own
 * record and not the listing. KindOfCreator asks the class table alone and makes no object.
 */
#include "session/ViewCreators.h"

#include "objects/ObjectError.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IViewCreatorData.h"

namespace vellix {

InterfacePtr<IScrivelViews> CreateScrivelViews(ObjectModel& objects, std::string& whyNot) {
    InterfacePtr<IScrivelViews> views;
    try {
        views = objects.Create<IScrivelViews>(kScrivelViewsBoss);
    } catch (const ObjectError& error) {
        whyNot = std::string("Scrivel offers no panels: ") + error.what();
        return views;
    }
    // Create may also answer null without throwing, which gets its own reason. On success whyNot
    // is left as the caller passed it.
    if (!views) whyNot = "Scrivel offers no panels: kScrivelViewsIID is missing";
    return views;
}

std::vector<CreatorRecord> ReadCreatorRecords(ObjectModel& objects) {
    std::vector<CreatorRecord> records;
    for (const auto& [classID, entry] : objects.Classes().All()) {
        // Asked of the table first, so that no object is made of a class that binds no record.
        if (!objects.Classes().ImplementationFor(classID, kViewCreatorDataIID)) continue;
        CreatorRecord record;
        record.creatorClass = classID;
        InterfacePtr<IViewCreatorData> data;
        try {
            data = objects.Create<IViewCreatorData>(classID);
        } catch (const ObjectError& error) {
            record.fault = error.what();
            records.push_back(record);
            continue;
        }
        if (!data) {
            record.fault = "its object carries no view-creator record (kViewCreatorDataIID)";
            records.push_back(record);
            continue;
        }
        record.viewIndex = data->GetViewRsrcID();
        record.plugIn = data->GetPluginID();
        record.kind = data->GetKind();
        record.idList = data->GetIDListRsrcID();
        records.push_back(record);
    }
    return records;
}

ViewKind KindOfCreator(const ClassTable& classes, ClassID creatorClass) {
    // The panel is tested first, so a class that carries both interfaces counts as a panel.
    if (classes.ImplementationFor(creatorClass, kAttributePanelIID)) return ViewKind::kPanel;
    if (classes.ImplementationFor(creatorClass, kDialogControllerIID)) return ViewKind::kDialog;
    return ViewKind::kNone;
}

}  // namespace vellix
