#include "scrivel/AttributePanel.h"

#include "scrivel/ScrivelPlugIn.h"
#include "scrivel/SelectionTarget.h"
#include "scrivel/WidgetTree.h"
#include "vx/InterfacePtr.h"
#include "vx/ValueGuard.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"

namespace scrivel {
namespace {
// The selection, or null when nothing is selected.
InterfacePtr<ITextSelection> CurrentSelection() {
    InterfacePtr<ITextSelection> selection(gApplication);
    if (selection && selection->GetKind() == ITextSelection::Kind::kNothing) selection.reset();
    return selection;
}

// Vellix's reading and writing of the selection's values, where it has them.
InterfacePtr<ITextSelectionValues> SelectionValues() { return InterfacePtr<ITextSelectionValues>(gApplication); }

// Attaches the observer to the subject of `object` under the protocol, once.
void Attach(IDtUnknown* object, IObserver& observer, InterfaceID protocol) {
    InterfacePtr<ISubject> subject(object);
    if (subject && !subject->HasObserver(&observer, protocol, kObserverIID)) {
        subject->AddObserver(&observer, protocol, kObserverIID);
    }
}

void Detach(IDtUnknown* object, IObserver& observer, InterfaceID protocol) {
    InterfacePtr<ISubject> subject(object);
    if (subject && subject->HasObserver(&observer, protocol, kObserverIID)) {
        subject->RemoveObserver(&observer, protocol, kObserverIID);
    }
}
}  // namespace

AttributePanel::Listener::Listener(IDtUnknown* owner, AttributePanel& panel)
    : CObserver(owner, kObserverIID), fPanel(panel) {}

void AttributePanel::Listener::HandleChange(const MessageID& change, ISubject*, const InterfaceID& protocol,
                                            void* data) {
    fPanel.HandleChange(change, protocol, data);
}

template <typename Use>
void AttributePanel::WithTarget(Use&& use) {
    if (fTargetOverride) {
        use(fTargetOverride);
        return;
    }
    InterfacePtr<ITextSelection> selection = CurrentSelection();
    if (!selection) {
        use(nullptr);
        return;
    }
    InterfacePtr<ITextSelectionValues> values = SelectionValues();
    SelectionTarget target(*selection, gApplication, ObservedClasses(), values.get());
    use(&target);
}

AttributePanel::AttributePanel(IDtUnknown* owner) : ImplementationOf(owner), fListener(owner, *this) {}

AttributePanel::~AttributePanel() { Close(); }

void AttributePanel::Open() {
    if (fOpen) return;
    fOpen = kTrue16;
    Attach(this, fListener, kAttributePanelIID);
    Attach(gApplication, fListener, kTextSelectionIID);
}

void AttributePanel::Close() {
    if (!fOpen) return;
    fOpen = kFalse16;
    Detach(gApplication, fListener, kTextSelectionIID);
    Detach(this, fListener, kAttributePanelIID);
}

bool16 AttributePanel::IsOpen() { return fOpen; }

void AttributePanel::ShowSelection() { ShowAfresh(kShowTargetMsg); }

void AttributePanel::EnableObservers() {
    fObserversDisabled = false;
    BroadcastToObservers(kEnableObserversMsg, nullptr);
}

void AttributePanel::DisableObservers() {
    fObserversDisabled = true;
    BroadcastToObservers(kDisableObserversMsg, nullptr);
}

void AttributePanel::ShowPreparedSelection() { ShowAfresh(kShowPreparedTargetMsg); }

void AttributePanel::SetTargetOverride(IAttributeTarget* target) { fTargetOverride = target; }

void AttributePanel::HandleChange(MessageID change, InterfaceID protocol, void* data) {
    if (protocol == kAttributePanelIID) {
        if (change == kObserverAttachedMsg) ShowTo(static_cast<IObserver*>(data));
        if (change == kControlEditedMsg) ApplyEdit(static_cast<IObserver*>(data));
    } else if (protocol == kTextSelectionIID) {
        // The panel's own NotifyChanged after an edit comes back here; the edit has shown
        // the outcome already.
        if (fHandlingEdit) return;
        if (change == kSelectionChangedMsg || change == kDocumentChangedMsg) ShowSelection();
    }
}

void AttributePanel::ShowTo(IObserver* observer) {
    if (!observer) return;
    InterfacePtr<ISubject> panelSubject(this);
    WithTarget([&](IAttributeTarget* target) {
        observer->HandleChange(kShowTargetMsg, panelSubject.get(), kAttributePanelProtocol, target);
    });
}

void AttributePanel::ApplyEdit(IObserver* editor) {
    if (!editor || fHandlingEdit) return;
    ValueGuard<bool> handling(fHandlingEdit, true);
    InterfacePtr<ISubject> panelSubject(this);
    if (!panelSubject) return;
    // The observers' controls may show what could not be applied (a locked story), so the
    // outcome is shown whether or not the items changed.
    auto applyAndShow = [&](IAttributeTarget* target) {
        editor->HandleChange(kApplyTargetMsg, panelSubject.get(), kAttributePanelProtocol, target);
        EnableForShow(target);
        panelSubject->Broadcast(kShowTargetMsg, kAttributePanelProtocol, target);
    };
    if (fTargetOverride) {
        applyAndShow(fTargetOverride);
        return;
    }
    InterfacePtr<ITextSelection> selection = CurrentSelection();
    if (!selection) return;
    InterfacePtr<ITextSelectionValues> values = SelectionValues();
    SelectionTarget target(*selection, gApplication, ObservedClasses(), values.get());
    applyAndShow(&target);
    if (target.HasChangedItems()) selection->NotifyChanged();
}

// An observer that disabled its control on its own (a show without a target, a start/end
// box outside start/end mode) hears nothing but kEnableObserversMsg until it is enabled
// again. So every show of the whole panel enables the observers first, and the show decides
// afresh which controls stay disabled; only observers that the panel's user disabled stay
// so until EnableObservers. An observer decides whether to enable by whether its last
// target was read-only, so each is first told of the coming one.
void AttributePanel::EnableForShow(IAttributeTarget* target) {
    if (fObserversDisabled) return;
    InterfacePtr<IDtUnknown> panel(this);
    TellTargetReadOnly(panel.get(), target && target->IsReadOnly());
    BroadcastToObservers(kEnableObserversMsg, nullptr);
}

void AttributePanel::ShowAfresh(MessageID change) {
    WithTarget([&](IAttributeTarget* target) {
        EnableForShow(target);
        BroadcastToObservers(change, target);
    });
}

std::vector<ClassID> AttributePanel::ObservedClasses() {
    InterfacePtr<IDtUnknown> panel(this);
    return ObservedAttributeClasses(panel.get());
}

void AttributePanel::BroadcastToObservers(MessageID change, void* data) {
    InterfacePtr<ISubject> panelSubject(this);
    if (panelSubject) panelSubject->Broadcast(change, kAttributePanelProtocol, data);
}

}  // namespace scrivel
