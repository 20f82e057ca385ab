// The attribute panel (kAttributePanelImpl under kAttributePanelIID) on the panel's root
// widget object, whose subject (kSubjectIID) carries the messages between the panel and
// the observers of its controls.
#pragma once

#include <vector>

#include "vx/CObserver.h"
#include "vx/ImplementationOf.h"
#include "vx/scrivel/IAttributePanel.h"

namespace scrivel {

class AttributePanel final : public ImplementationOf<IAttributePanel> {
public:
    explicit AttributePanel(IDtUnknown* owner);
    // Closes the panel, so that no subject keeps a pointer to its listener.
    ~AttributePanel();
    AttributePanel(const AttributePanel&) = delete;
    AttributePanel& operator=(const AttributePanel&) = delete;

    void Open() override;
    void Close() override;
    bool16 IsOpen() override;
    void ShowSelection() override;
    void EnableObservers() override;
    void DisableObservers() override;
    void ShowPreparedSelection() override;
    void SetTargetOverride(IAttributeTarget* target) override;

private:
    // Hears the observers on the panel's subject and the selection on the application's
    // subject for the panel, while it is open. Part of the panel's object.
    class Listener final : public CObserver {
    public:
        Listener(IDtUnknown* owner, AttributePanel& panel);
        void HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol, void* data) override;

    private:
        AttributePanel& fPanel;
    };

    void HandleChange(MessageID change, InterfaceID protocol, void* data);
    // Shows the current target to the observer that just attached.
    void ShowTo(IObserver* observer);
    // Has the observer that was edited apply to the current target, then shows the
    // outcome to every observer and tells the selection's other observers of a change.
    void ApplyEdit(IObserver* editor);
    // Enables every observer for a show of the target, unless DisableObservers holds them
    // disabled.
    void EnableForShow(IAttributeTarget* target);
    // EnableForShow, then the show with the current target.
    void ShowAfresh(MessageID change);
    void BroadcastToObservers(MessageID change, void* data);
    // The attribute classes that the observers of the panel's controls edit.
    std::vector<ClassID> ObservedClasses();
    // Calls `use` with the current target: the override, one over the selection for the
    // length of the call, or null when there is neither.
    template <typename Use>
    void WithTarget(Use&& use);

    Listener fListener;
    bool16 fOpen = kFalse16;
    IAttributeTarget* fTargetOverride = nullptr;
    bool fHandlingEdit = false;
    bool fObserversDisabled = false;  // from DisableObservers until EnableObservers
};

}  // namespace scrivel
