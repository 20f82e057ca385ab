/*
 * Follows a widget's class and a tag to an implementation ID, from there to its factory, and runs
 * the factory's read-write function on the widget's own interface.
 */
#include "widgets/WidgetBlocks.h"

#include "objects/HostObject.h"
#include "objects/ObjectModel.h"
#include "vx/IObjectInfo.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {

bool TransferWidgetBlock(IDtUnknown* widget, InterfaceID tag, IDtStream& stream) {
    InterfacePtr<IObjectInfo> info(widget);
    ObjectModel* model = ModelOf(widget);
    if (!info || !model) return false;
    // 0 stands for no binding; the factory then stays null and the call ends at the check below.
    const ImplementationID implementation = model->Classes().ImplementationFor(info->GetClassID(), tag).value_or(0);
    const Factory* factory = implementation ? model->Factories().Find(implementation) : nullptr;
    const ImplementationReadWriteFunction readWrite = factory ? factory->readWrite : nullptr;
    InterfacePtr<IDtUnknown> part(widget, tag);
    if (!readWrite || !part) return false;
    readWrite(part.get(), &stream, implementation);
    return true;
}

}  // namespace vellix
