/*
 * Gathers what is needed to build a view: the IDs in the creator record and the resource file they
 * refer to. ReadViewSource fills a ViewSource, and ChooseView then looks up its locale index in
 * that file.
 */
#include "scrivel/ViewSource.h"

#include "vx/IObjectInfo.h"
#include "vx/ISysFileData.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IViewCreatorData.h"

namespace scrivel {
namespace {
std::string DescribeObject(IDtUnknown* object) {
    InterfacePtr<IObjectInfo> info(object);
    // HexID pads to four digits, so class 0x12 reads "0x0012" in a message.
    return info ? "the object of class " + HexID(info->GetClassID()) : std::string("the object");
}
}  // namespace

std::optional<ViewSource> ReadViewSource(IDtUnknown* creator, IResourceServices& services, std::string& error) {
    InterfacePtr<IViewCreatorData> record(creator);
    if (!record) {
        error = DescribeObject(creator) + " has no creator record (kViewCreatorDataIID)";
        return std::nullopt;
    }
    // The values follow the field order of ViewSource; the file stays empty until one of the
    // branches below fills it.
    ViewSource source{record->GetViewRsrcID(), record->GetPluginID(), record->GetIDListRsrcID(), {}};
    InterfacePtr<ISysFileData> fileData(creator);
    // The object's own file wins; the plug-in is searched only when the object has no file data or
    // its file data gives null.
    if (const SysFile* file = fileData ? fileData->GetSysFile() : nullptr) {
        source.file = *file;
    } else if (!services.FindPlugInResourceFile(source.plugIn, &source.file)) {
        error = DescribeObject(creator) + " names no file, and its plug-in " +
                HexID(static_cast<std::uint32_t>(source.plugIn)) + " is not loaded";
        return std::nullopt;
    }
    return source;
}

ResourceID ChooseView(const ViewSource& source, IResourceServices& services, std::string& error) {
    const ResourceID view = services.FindLocaleResource(source.file, source.localeIndex, services.GetLocale());
    if (view == 0) error = services.GetLastError().ToUTF8();
    return view;
}

}  // namespace scrivel
