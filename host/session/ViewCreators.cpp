#include "session/ViewCreators.h"

#include "objects/ObjectError.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IViewCreatorData.h"

namespace vellix {

std::vector<CreatorRecord> ReadCreatorRecords(ObjectModel& objects) {
    std::vector<CreatorRecord> records;
    for (const auto& [classID, entry] : objects.Classes().All()) {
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
        if (!data) continue;
        record.viewIndex = data->GetViewRsrcID();
        record.plugIn = data->GetPluginID();
        record.kind = data->GetKind();
        record.idList = data->GetIDListRsrcID();
        records.push_back(record);
    }
    return records;
}

ViewKind KindOfCreator(const ClassTable& classes, ClassID creatorClass) {
    if (classes.ImplementationFor(creatorClass, kAttributePanelIID)) return ViewKind::kPanel;
    if (classes.ImplementationFor(creatorClass, kDialogControllerIID)) return ViewKind::kDialog;
    return ViewKind::kNone;
}

}  // namespace vellix
