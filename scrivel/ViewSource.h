// Where a view comes from: what an object's creator record (kViewCreatorDataIID) and file
// data (kSysFileDataIID) name, and the view they give for the current locale.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "vx/IResourceServices.h"

namespace scrivel {

struct ViewSource {
    ResourceID localeIndex = 0;  // the view locale index that lists the view per locale
    PluginID plugIn = 0;
    ResourceID idList = 0;
    SysFile file;  // the resource file that holds the index, the views and the ID list
};

// The record of `creator`, with its file data's file, or the resource file of the record's
// plug-in when the object has no file; nothing, with `error` set, without a record or a file.
std::optional<ViewSource> ReadViewSource(IDtUnknown* creator, IResourceServices& services, std::string& error);

// The view that the source's locale index names for the current locale; 0, with `error`
// set, when the index or its entry is missing.
ResourceID ChooseView(const ViewSource& source, IResourceServices& services, std::string& error);

inline std::string HexID(std::uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", id);
    return text;
}

}  // namespace scrivel
