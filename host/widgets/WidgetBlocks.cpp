#include "widgets/WidgetBlocks.h"

#include "app/Application.h"
#include "vx/IImplementationRegistry.h"
#include "vx/IObjectInfo.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {

bool TransferWidgetBlock(IDtUnknown* widget, InterfaceID tag, IDtStream& stream) {
    InterfacePtr<IObjectInfo> info(widget);
    InterfacePtr<IImplementationRegistry> registry(Application::Current().ApplicationObject());
    if (!info || !registry) return false;
    const ImplementationID implementation = registry->GetImplementationFor(info->GetClassID(), tag);
    const ImplementationReadWriteFunction readWrite = implementation ? registry->GetReadWrite(implementation) : nullptr;
    InterfacePtr<IDtUnknown> part(widget, tag);
    if (!readWrite || !part) return false;
    readWrite(part.get(), &stream, implementation);
    return true;
}

}  // namespace vellix
