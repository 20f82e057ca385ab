// Scrivel's service that opens attribute panels and dialogs (kScrivelViewsIID on an object
// of kScrivelViewsBoss). A class that carries a creator record (kViewCreatorDataIID) and
// file data (kSysFileDataIID) names the views to build.
#pragma once

#include "vx/IDtUnknown.h"
#include "vx/UIDList.h"
#include "vx/ids/ScrivelIDs.h"

class IScrivelViews : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kScrivelViewsIID;

    // Builds the panel view that the creator record of an object of `creatorClass` names
    // for the current locale, opens its attribute panel and attaches its observers. The
    // panel's root widget, referenced; null on failure (GetLastError).
    virtual IDtUnknown* OpenPanel(ClassID creatorClass) = 0;  // 3
    // The same for a dialog: its root widget, with the panel content in its hook widget.
    virtual IDtUnknown* OpenDialog(ClassID creatorClass) = 0;  // 4
    // Detaches the observers and closes the attribute panel of a view that Open* returned;
    // the caller then releases it.
    virtual void CloseView(IDtUnknown* root) = 0;  // 5
    // The IDs of the ID list that the creator record names; a list the plug-in lacks is empty.
    virtual bool16 GetIDList(ClassID creatorClass, UIDList* ids) = 0;  // 6
    virtual DtString GetLastError() = 0;                               // 7
};
