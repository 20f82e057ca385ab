// Scrivel's service that opens attribute panels and dialogs (kScrivelViewsImpl under
// kScrivelViewsIID on kScrivelViewsBoss). Each call makes an object of the class it is
// given, reads the creator record and file from it and lets it go: the views it returns
// hold everything they need.
#pragma once

#include <string>

#include "vx/DtString.h"
#include "vx/ImplementationOf.h"
#include "vx/scrivel/IScrivelViews.h"

namespace scrivel {

class ScrivelViews final : public ImplementationOf<IScrivelViews> {
public:
    explicit ScrivelViews(IDtUnknown* owner);

    IDtUnknown* OpenPanel(ClassID creatorClass) override;
    IDtUnknown* OpenDialog(ClassID creatorClass) override;
    // An open dialog ends as Cancel does.
    void CloseView(IDtUnknown* root) override;
    bool16 GetIDList(ClassID creatorClass, UIDList* ids) override;
    DtString GetLastError() override;

private:
    // A new object of the class, referenced; null, with the last error set, when it cannot be made.
    IDtUnknown* NewCreator(ClassID creatorClass);
    void Fail(const std::string& error);

    DtString fLastError;
};

}  // namespace scrivel
