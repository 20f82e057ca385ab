// File data whose file is the plug-in's resource file, for the dialog classes.
#pragma once

#include "vx/ISysFileData.h"

class KeepPlugInFileData : public PlugInFileData {
public:
    explicit KeepPlugInFileData(IDtUnknown* owner);
    ~KeepPlugInFileData() override;
};
