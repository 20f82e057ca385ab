// The stored data interfaces of Vellix's widgets: small values that a widget's view
// resource carries and the widget keeps for its own behaviour.
#pragma once

#include "vx/DtString.h"
#include "vx/IDtUnknown.h"

// kButtonKindIID: what pressing a push button means to its dialog.
class IButtonKind : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kButtonKindIID;

    enum Kind : std::uint16_t { kPlainButton = 0, kDefaultButton = 1, kCancelButton = 2 };
    virtual void SetKind(std::uint16_t kind) = 0;  // 3
    virtual std::uint16_t GetKind() = 0;           // 4
};

// kCancelButtonDataIID: the result a dialog ends with when this button cancels it.
class ICancelButtonData : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kCancelButtonDataIID;

    virtual void SetResultCode(std::uint32_t code) = 0;  // 3
    virtual std::uint32_t GetResultCode() = 0;           // 4
};

// kEditBoxDataIID: the entry limits of an edit box.
class IEditBoxData : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kEditBoxDataIID;

    // The most characters a user may type; 0 for no limit.
    virtual void SetMaxLength(std::uint32_t length) = 0;  // 3
    virtual std::uint32_t GetMaxLength() = 0;             // 4
    // What one arrow key press, and one with the large-step modifier, adds to the number.
    virtual void SetSteps(double smallStep, double largeStep) = 0;  // 5
    virtual double GetSmallStep() = 0;                              // 6
    virtual double GetLargeStep() = 0;                              // 7
};

// kGroupTitleIID: the widget that titles a group box.
class IGroupTitle : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kGroupTitleIID;

    virtual void SetTitleWidget(WidgetID widget) = 0;  // 3
    virtual WidgetID GetTitleWidget() = 0;             // 4
};

// kLabelTargetIID: the control that a label names (its shortcut moves the focus there).
class ILabelTarget : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kLabelTargetIID;

    virtual void SetTargetWidget(WidgetID widget) = 0;  // 3
    // 0 for none.
    virtual WidgetID GetTargetWidget() = 0;  // 4
};

// kSourceRecordIID: where the view that a root widget was read from was defined.
class ISourceRecord : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kSourceRecordIID;

    virtual DtString GetFileName() = 0;   // 3
    virtual std::uint32_t GetLine() = 0;  // 4
};
