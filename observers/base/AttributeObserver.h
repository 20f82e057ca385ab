// The observer that binds one control of an attribute panel to one paragraph attribute of
// the panel's target. Host and Scrivel call it through its table of operations, so the
// order of the virtual operations below is part of its binary interface.
#pragma once

#include <cstdint>

#include "vx/CObserver.h"
#include "vx/InterfacePtr.h"
#include "vx/scrivel/IAttributeTarget.h"

class AttributeObserver : public CObserver {
public:
    explicit AttributeObserver(IDtUnknown* owner);
    // Only CObserver's clean-up: the observer does not detach here.
    ~AttributeObserver() override;

    void HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol, void* data) override;
    void AutoAttach() override;
    void AutoDetach() override;

    // Shows one attribute value, or the mixed state, in the control.
    virtual bool16 ShowValue(IDtUnknown* value, bool16 mixed) = 0;  // 11
    // Writes the control's value into a new attribute's value interface; false when there
    // is nothing to apply.
    virtual bool16 WriteControlValue(IDtUnknown* valueInterface) = 0;  // 12
    virtual bool16 UpdateFromTarget(IAttributeTarget* target);         // 13
    virtual bool16 ApplyToTarget(IAttributeTarget* target);            // 14
    virtual bool16 EnableControl();                                    // 15
    virtual bool16 DisableControl();                                   // 16
    virtual bool16 ClearControl();                                     // 17
    // In ignore mode, removes the attribute from the target when the control is unset.
    virtual bool16 RemoveIfUnset(IAttributeTarget* target);  // 18

    // Reserved operations: nothing overrides or calls them; they keep the table's size.
    virtual bool16 Reserved19();               // 19
    virtual bool16 Reserved20();               // 20
    virtual bool16 Reserved21();               // 21
    virtual bool16 Reserved22();               // 22
    virtual bool16 Reserved23();               // 23
    virtual bool16 Reserved24();               // 24
    virtual void Reserved25();                 // 25
    virtual void Reserved26();                 // 26
    virtual void Reserved27();                 // 27
    virtual void Reserved28();                 // 28
    virtual bool16 Reserved29(std::uint32_t);  // 29
    virtual bool16 Reserved30();               // 30
    virtual bool16 Reserved31(std::uint32_t);  // 31
    virtual void* Reserved32(std::uint32_t);   // 32
    virtual void* Reserved33(std::uint32_t);   // 33
    virtual bool16 Reserved34();               // 34
    virtual void Reserved35(std::uint32_t);    // 35
    virtual bool16 Reserved36(std::uint32_t);  // 36
    virtual bool16 Reserved37();               // 37
    virtual void* Reserved38();                // 38
    virtual void* Reserved39();                // 39

    // The subject of the nearest enclosing attribute panel, or null.
    InterfacePtr<ISubject> FindPanelSubject();
    // Carries a target, or null, into the control.
    bool16 RefreshFromTarget(IAttributeTarget* target);
    // Applies the control's value to the target the panel handed over.
    bool16 ApplyFromPanel(IAttributeTarget* target);
    // Counts fBusyCount up (true) or down (false, never below zero).
    void SetBusy(bool16 busy);

    bool16 InUpdate() const { return fInUpdate; }
    bool16 Attached() const { return fAttached; }
    bool16 Refreshing() const { return fRefreshing; }
    std::uint32_t BusyCount() const { return fBusyCount; }
    bool16 ControlDisabled() const { return fControlDisabled; }

protected:
    // A new attribute object of the class as `iid`, referenced, made through the registry
    // of the application object; null without an application, a registry or an object.
    static IDtUnknown* NewAttributeObject(ClassID attributeClass, const InterfaceID& iid);

    bool16 fInUpdate = kFalse16;
    bool16 fAttached = kFalse16;
    bool16 fRefreshing = kFalse16;
    std::uint32_t fBusyCount = 0;
    bool16 fControlDisabled = kFalse16;

private:
    void ShowPreparedTarget(IAttributeTarget* target, ClassID attributeClass);
    bool16 IsControlUnset(InterfaceID controlIID);
    bool16 IsIgnoreEntryChosen();
};
