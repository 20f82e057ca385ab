// The state interfaces of Vellix's controls. Changing a control from the program with
// `notify` true makes its subject broadcast the change at once, inside the call, under each
// of the control's state interface IDs; `invalidate` asks for the control to be redrawn.
#pragma once

#include "vx/DtString.h"
#include "vx/IDtUnknown.h"
#include "vx/UIDList.h"

// kCheckBoxStateIID: a two-state check box or radio button.
class ICheckBoxState : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kCheckBoxStateIID;

    virtual void Select(bool16 invalidate, bool16 notify) = 0;    // 3
    virtual void Deselect(bool16 invalidate, bool16 notify) = 0;  // 4
    virtual void Toggle(bool16 invalidate, bool16 notify) = 0;    // 5
    virtual bool16 IsSelected() = 0;                              // 6
};

// kTriStateIID: on, off or mixed.
class ITriState : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kTriStateIID;

    enum class State : std::int16_t { kOff = 0, kOn = 1, kMixed = 2 };
    virtual void Select(bool16 invalidate, bool16 notify) = 0;    // 3
    virtual void Deselect(bool16 invalidate, bool16 notify) = 0;  // 4
    virtual void SetMixed(bool16 invalidate, bool16 notify) = 0;  // 5
    virtual State GetState() = 0;                                 // 6
    virtual bool16 IsSelected() = 0;                              // 7
    virtual bool16 IsDeselected() = 0;                            // 8
    virtual bool16 IsMixed() = 0;                                 // 9
};

// kTextValueIID: the text of a label or edit box.
class ITextValue : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kTextValueIID;

    virtual void SetText(const DtString& text, bool16 invalidate, bool16 notify) = 0;  // 3
    // Owned by the control; valid until the text changes.
    virtual const DtString& GetText() = 0;  // 4
};

// kListSelectionIID: the selection of a list of items.
class IListSelection : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kListSelectionIID;

    virtual std::int32_t CountItems() = 0;                                         // 3
    virtual void SetItemCount(std::int32_t count) = 0;                             // 4
    virtual bool16 IsSelected(std::int32_t index) = 0;                             // 5
    virtual std::int32_t CountSelected() = 0;                                      // 6
    virtual void SetMultipleSelection(bool16 multiple) = 0;                        // 7
    virtual bool16 GetMultipleSelection() = 0;                                     // 8
    virtual void SelectAll(bool16 invalidate, bool16 notify) = 0;                  // 9
    virtual void DeselectAll(bool16 invalidate, bool16 notify) = 0;                // 10
    // Selects the item alone; -1 selects none.
    virtual void Select(std::int32_t index, bool16 invalidate, bool16 notify) = 0;  // 11
    virtual void AddToSelection(std::int32_t index, bool16 invalidate, bool16 notify) = 0;       // 12
    virtual void RemoveFromSelection(std::int32_t index, bool16 invalidate, bool16 notify) = 0;  // 13
    virtual std::int32_t GetFirstSelected() = 0;                                   // 14
    virtual std::int32_t GetLastSelected() = 0;                                    // 15
    virtual std::int32_t GetAnchor() = 0;                                          // 16
    // The selected item (the first of several), negative when none.
    virtual std::int32_t GetSelectedIndex() = 0;  // 17
};

// kDropDownSelectionIID: the entry a drop-down shows.
class IDropDownSelection : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kDropDownSelectionIID;

    virtual void Select(std::int32_t index, bool16 invalidate, bool16 notify) = 0;  // 3
    virtual void Deselect(bool16 invalidate, bool16 notify) = 0;                    // 4
    virtual bool16 HasSelection() = 0;                                              // 5
    virtual std::int32_t GetSelectedIndex() = 0;                                    // 6
};

// kStringListIID: the entries of a drop-down.
class IStringList : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kStringListIID;

    static constexpr std::int32_t kAtEnd = -2;
    virtual void AddString(const DtString& entry, std::int32_t position, bool16 invalidate, bool16 notify) = 0;  // 3
    virtual void RemoveString(std::int32_t index, bool16 invalidate, bool16 notify) = 0;                        // 4
    virtual void RemoveAll(bool16 invalidate, bool16 notify) = 0;                                               // 5
    virtual std::int32_t CountStrings() = 0;                                                                    // 6
    virtual DtString GetString(std::int32_t index) = 0;                                                         // 7
    // The index of the entry, -1 when absent.
    virtual std::int32_t FindString(const DtString& entry) = 0;  // 8
};

// kNumericValueIID: the number of a numeric edit box.
class INumericValue : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kNumericValueIID;

    enum NumberState : std::int32_t { kValidNumber = 0, kNoNumber = 1, kInvalidNumber = 2 };
    // The box's number; *error true when it holds no valid number.
    virtual double GetNumber(bool16* error, std::int32_t reserved) = 0;                  // 3
    virtual void SetNumber(const double& number, bool16 invalidate, bool16 notify) = 0;  // 4
    virtual bool16 HasNumber() = 0;                                                      // 5
    virtual void ClearNumber(bool16 invalidate, bool16 notify, bool16 clearText) = 0;    // 6
    virtual std::int32_t GetNumberState() = 0;                                           // 7
};

// kNumericValidationIID: the range of a numeric edit box, and ignore mode, in which an
// empty entry stands for an unset value.
class INumericValidation : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kNumericValidationIID;

    virtual void SetRange(double minimum, double maximum) = 0;  // 3
    virtual double GetMinimum() = 0;                            // 4
    virtual double GetMaximum() = 0;                            // 5
    virtual void SetIgnoreMode(const bool16& ignore) = 0;       // 6
    virtual bool16 GetIgnoreMode() = 0;                         // 7
    // Empty when the text is acceptable; else the message the box shows.
    virtual DtString Validate(const DtString& text) = 0;  // 8
};

// kUIDListValueIID: a control whose value is a list of object IDs.
class IUIDListValue : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kUIDListValueIID;

    virtual void SetList(const UIDList& list, bool16 invalidate, bool16 notify) = 0;  // 3
    // A copy for the caller, freed with UIDList::Release; null when the control holds none.
    virtual UIDList* GetList() = 0;  // 4
};
