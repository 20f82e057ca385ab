// The creator record of the dialog's hook widget: the panel views' locale index 1200.
#pragma once

#include "ui/ViewCreatorRecord.h"

class KeepDialogHookCreator final : public ViewCreatorRecord {
public:
    explicit KeepDialogHookCreator(IDtUnknown* owner);
};
