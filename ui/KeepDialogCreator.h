// The creator record of the "Keep Options" dialog: the dialog views' locale index 1100.
#pragma once

#include "ui/ViewCreatorRecord.h"

class KeepDialogCreator final : public ViewCreatorRecord {
public:
    explicit KeepDialogCreator(IDtUnknown* owner);
};
