/*
 * Keeps a widget's frame, its shown and enabled states and its observer list, and answers
 * questions of geometry and state by walking the widget tree. Calls go up through ParentView and
 * down through the owner's child list. The window origin of a view's content is cached, built on
 * demand from the parent's origin, and dropped for the whole subtree by SetFrame. Changes of look
 * set a mark through Invalidate, which Draw clears. The panel class adds what a container needs:
 * it passes drawing, attaching and state notices on to its children.
 */
#include "vx/widgets/CControlView.h"

#include <algorithm>

#include "vx/ISubject.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/FrameBindings.h"
#include "vx/widgets/IPanelChildren.h"
#include "vx/widgets/IWidgetParent.h"

namespace {

// Calls `action` with the view of each child of the widget, in stored order; a widget
// without children has none.
template <typename Action>
void ForEachChildView(IDtUnknown* owner, Action action) {
    // Children without a control view are skipped. Length is read again on each pass, so a list
    // that shrinks during an action does not lead to an index past its end.
    InterfacePtr<IPanelChildren> children(owner);
    if (!children) return;
    for (std::int32_t i = 0; i < children->Length(); ++i) {
        InterfacePtr<IControlView> view(children->GetChild(i));
        if (view) action(*view);
    }
}

// Empty when the owner has no IWidgetParent. Callers then treat the view as a root: its frame is
// already in window coordinates, and its visible and enabled states rest on itself alone.
InterfacePtr<IControlView> ParentView(IDtUnknown* owner) {
    InterfacePtr<IWidgetParent> hierarchy(owner);
    if (!hierarchy) return InterfacePtr<IControlView>();
    return InterfacePtr<IControlView>(hierarchy->GetParent());
}

// Moves the edges that the binding ties to the parent's size.
DtRect FollowParent(DtRect frame, FrameBinding binding, double dx, double dy) {
    // When the parent grows 30 wider, a frame from 10 to 50 bound at both sides moves to 40 to 80;
    // bound at the right alone it stretches to 10 to 80; bound at neither it stays.
    if (binding & vx::kBindLeft) frame.left += dx;
    if (binding & vx::kBindRight) frame.right += dx;
    if (binding & vx::kBindTop) frame.top += dy;
    if (binding & vx::kBindBottom) frame.bottom += dy;
    return frame;
}

// The value handed to ReadWrite when the control view reads itself rather than through
// a factory's read-write entry.
constexpr ImplementationID kNoImplementation = 0;

}  // namespace

// The standard observer is in the list from the start, so it is attached without being registered.
CControlView::CControlView(IDtUnknown* owner) : fOwner(owner), fObserverIIDs{kObserverIID} {}

// The owner is ending and its other parts may be gone already: nothing here queries it.
CControlView::~CControlView() { DestroySystemControl(); }

// Queries and reference counts go to the owner, so holding a reference to this view means holding
// one to the widget. Without an owner, a query gives null and counting does nothing.
IDtUnknown* CControlView::QueryInterface(InterfaceID iid) { return fOwner ? fOwner->QueryInterface(iid) : nullptr; }

void CControlView::AddRef() {
    if (fOwner) fOwner->AddRef();
}

void CControlView::Release() {
    if (fOwner) fOwner->Release();
}

void CControlView::Init(WidgetID widget, ResourceID rsrc, PluginID rsrcPlugin) {
    fWidgetID = widget;
    fRsrcID = rsrc;
    fRsrcPluginID = rsrcPlugin;
}

void CControlView::DoPostCreate() {
    CreateSystemControl();
    InitSystemControl();
    Invalidate();
}

ResourceID CControlView::GetRsrcID() { return fRsrcID; }
void CControlView::SetRsrcID(ResourceID rsrc) { fRsrcID = rsrc; }
PluginID CControlView::GetRsrcPluginID() { return fRsrcPluginID; }
void CControlView::SetRsrcPluginID(PluginID plugin) { fRsrcPluginID = plugin; }
WidgetID CControlView::GetWidgetID() { return fWidgetID; }
void CControlView::SetWidgetID(WidgetID widget) { fWidgetID = widget; }
void* CControlView::GetSysControl() { return nullptr; }
void* CControlView::GetSysWindow() { return nullptr; }

// An equal frame returns early, which keeps the cached origins and asks for no redraw. A new frame
// drops the origins even when `invalidate` is false, because those of the children are derived
// from it.
void CControlView::SetFrame(const DtRect& frame, bool16 invalidate) {
    if (frame == fFrame) return;
    fFrame = frame;
    InvalidateTransform();
    if (invalidate) Invalidate();
}

DtRect CControlView::GetFrame() { return fFrame; }

// The top left corner stays. A width of -5 on a frame whose left is 10 puts the right edge at 5,
// which ConstrainDimensions raises to 10, leaving a width of zero.
void CControlView::Resize(double width, double height, bool16 invalidate) {
    SetFrame(ConstrainDimensions({fFrame.left, fFrame.top, fFrame.left + width, fFrame.top + height}), invalidate);
}

// Both pairs of edges shift by the same distance, so the size is kept and needs no constraining:
// moving left from 10 to 25 adds 15 to the right edge too.
void CControlView::MoveTo(DtPoint topLeft, bool16 invalidate) {
    SetFrame(fFrame.Offset(topLeft.x - fFrame.left, topLeft.y - fFrame.top), invalidate);
}

void CControlView::SetFrameBinding(FrameBinding binding) { fFrameBinding = binding; }
FrameBinding CControlView::GetFrameBinding() { return fFrameBinding; }

// Just the difference between the sizes counts, so the caller must pass the size for which the
// current frame was laid out as the old one.
void CControlView::AdaptToParentsSize(double oldWidth, double oldHeight, double newWidth, double newHeight) {
    const DtRect followed = FollowParent(fFrame, fFrameBinding, newWidth - oldWidth, newHeight - oldHeight);
    SetFrame(ConstrainDimensions(followed), kTrue16);
}

// A control has no children whose geometry it could follow.
void CControlView::AdaptToChildsGeometry() {}

DtRect CControlView::ConstrainDimensions(const DtRect& frame) {
    return {frame.left, frame.top, std::max(frame.left, frame.right), std::max(frame.top, frame.bottom)};
}

DtRect CControlView::GetDrawRegion() { return IsVisible() ? GetBBox() : DtRect{}; }

// The frame is in the parent's content coordinates, and the parent's origin turns it into window
// coordinates: origin (100, 50) and a frame starting at (10, 20) give a box starting at (110, 70).
DtRect CControlView::GetBBox() {
    InterfacePtr<IControlView> parent = ParentView(fOwner);
    if (!parent) return fFrame;
    const DtPoint origin = parent->GetContentToWindowTransform();
    return fFrame.Offset(origin.x, origin.y);
}

// CreateTransform asks the parent for its origin in turn, so one call can fill the caches all the
// way up to the root.
DtPoint CControlView::GetContentToWindowTransform() {
    if (!fHasTransform) CreateTransform();
    return fContentToWindow;
}

// Windows on this platform have no frame of their own: canvas and window coincide.
DtPoint CControlView::GetContentToCanvasTransform() { return GetContentToWindowTransform(); }

// A child's origin has this view's origin added in, so a cached one would be stale after this view
// moves; the call therefore runs down the tree.
void CControlView::InvalidateTransform() {
    DestroyTransform();
    ForEachChildView(fOwner, [](IControlView& child) { child.InvalidateTransform(); });
}

bool16 CControlView::HitTest(DtPoint windowPoint) { return ToBool16(IsVisible() && GetBBox().Contains(windowPoint)); }

// A hidden view returns before Validate and keeps its mark. Clearing the mark before the children
// draw means that an Invalidate made while they draw is still there afterwards.
void CControlView::Draw() {
    if (!IsVisible()) return;
    Validate();
    InterfacePtr<IPanelChildren> children(fOwner);
    if (!children) return;
    for (std::int32_t i = 0; i < children->Length(); ++i) DrawChild(children->GetChild(i));
}

void CControlView::Invalidate() { fNeedsDraw = kTrue16; }
void CControlView::Validate() { fNeedsDraw = kFalse16; }

void CControlView::Hilite() {
    fHilited = kTrue16;
    Invalidate();
}

void CControlView::Unhilite() {
    fHilited = kFalse16;
    Invalidate();
}

bool16 CControlView::IsHilited() { return fHilited; }

// Unlike Enable, this does not compare with the old state: showing a shown view still asks for a
// redraw.
void CControlView::Show(bool16 invalidate) {
    fVisibleState = 1;
    if (invalidate) Invalidate();
}

void CControlView::Hide(bool16 invalidate) {
    fVisibleState = 0;
    if (invalidate) Invalidate();
}

std::int16_t CControlView::GetVisibleState() { return fVisibleState; }

// Visible when shown itself and every ancestor is visible.
bool16 CControlView::IsVisible() {
    if (fVisibleState == 0) return kFalse16;
    InterfacePtr<IControlView> parent = ParentView(fOwner);
    return parent ? parent->IsVisible() : kTrue16;
}

void CControlView::ParentsVisibleStateChanged() { Invalidate(); }

// Children are told of real changes only, since an equal state returns first. Their own
// fEnableState is left alone, so a child disabled by itself stays so when its parent is enabled
// again; IsEnabled combines the two.
void CControlView::Enable(bool16 enable, bool16 invalidate) {
    const std::int16_t state = enable ? 1 : 0;
    if (state == fEnableState) return;
    fEnableState = state;
    if (invalidate) Invalidate();
    ForEachChildView(fOwner, [](IControlView& child) { child.ParentsEnableStateChanged(); });
}

void CControlView::Disable(bool16 invalidate) { Enable(kFalse16, invalidate); }

std::int16_t CControlView::GetEnableState() { return fEnableState; }

// Enabled when enabled itself and every ancestor is enabled.
bool16 CControlView::IsEnabled() {
    if (fEnableState == 0) return kFalse16;
    InterfacePtr<IControlView> parent = ParentView(fOwner);
    return parent ? parent->IsEnabled() : kTrue16;
}

void CControlView::ParentsEnableStateChanged() { Invalidate(); }

void CControlView::WindowActivated() { Invalidate(); }
void CControlView::WindowDeactivated() { Invalidate(); }
// Observers attach when the window is shown and detach when it is closed. Hiding the window leaves
// them attached.
void CControlView::WindowShown() { DoAutoAttach(); }
void CControlView::WindowHidden() { Invalidate(); }
void CControlView::WindowChanged() { InvalidateTransform(); }
void CControlView::WindowClosed() { DoAutoDetach(); }
void CControlView::ParentPurged() { InvalidateTransform(); }

// HandleAutoAttach calls one observer per entry, so a duplicate would call the same observer
// twice. An id registered after attaching waits for the next DoAutoAttach.
void CControlView::RegisterObserverIID(InterfaceID observerIID) {
    if (std::find(fObserverIIDs.begin(), fObserverIIDs.end(), observerIID) == fObserverIIDs.end()) {
        fObserverIIDs.push_back(observerIID);
    }
}

void CControlView::DoAutoAttach() { HandleAutoAttach(); }
void CControlView::DoAutoDetach() { HandleAutoDetach(); }

void CControlView::ReadWrite(IDtStream* stream, ImplementationID) {
    // Read into copies, so that a stream that ends early leaves the control as it was.
    WidgetID widget = fWidgetID;
    ResourceID rsrc = fRsrcID;
    PluginID rsrcPlugin = fRsrcPluginID;
    auto binding = static_cast<std::int16_t>(fFrameBinding);
    DtRect frame = fFrame;
    std::int16_t visible = fVisibleState;
    std::int16_t enable = fEnableState;
    // One sequence serves both reading and writing, so its order and widths are the stored format:
    // changing either makes streams already written unreadable.
    stream->XferUInt32(widget);
    stream->XferUInt32(rsrc);
    stream->XferInt32(rsrcPlugin);
    stream->XferInt16(binding);
    stream->XferDouble(frame.left);
    stream->XferDouble(frame.top);
    stream->XferDouble(frame.right);
    stream->XferDouble(frame.bottom);
    stream->XferInt16(visible);
    stream->XferInt16(enable);
    // When writing, the copies came from the members and there is nothing to store back.
    if (!stream->IsReading()) return;
    fWidgetID = widget;
    fRsrcID = rsrc;
    fRsrcPluginID = rsrcPlugin;
    fFrameBinding = static_cast<FrameBinding>(binding);
    fFrame = frame;
    fVisibleState = visible;
    fEnableState = enable;
    DestroyTransform();
    Invalidate();
}

// The draw region is the bounding box, worked out when asked for: nothing to keep.
void CControlView::CreateDrawRegion() {}
void CControlView::DeleteDrawRegion() {}

DtPoint CControlView::GetUpdatedContentToWindowTransform() {
    DestroyTransform();
    return GetContentToWindowTransform();
}

DtPoint CControlView::GetUpdatedContentToCanvasTransform() {
    DestroyTransform();
    return GetContentToCanvasTransform();
}

// Adds the frame's corner to the parent's origin, or to zero at a root. A panel at (100, 50) in a
// root at (0, 0), with a child at (10, 20), gives the child the content origin (110, 70).
void CControlView::CreateTransform() {
    InterfacePtr<IControlView> parent = ParentView(fOwner);
    const DtPoint origin = parent ? parent->GetContentToWindowTransform() : DtPoint{};
    fContentToWindow = {origin.x + fFrame.left, origin.y + fFrame.top};
    fHasTransform = kTrue16;
}

void CControlView::DestroyTransform() { fHasTransform = kFalse16; }

// Observers are looked up on the owner by id at each call and none is kept, so HandleAutoDetach
// must find them again; ids that the owner does not answer are skipped.
void CControlView::HandleAutoAttach() {
    for (InterfaceID iid : fObserverIIDs) {
        InterfacePtr<IObserver> observer(fOwner, iid);
        if (observer) observer->AutoAttach();
    }
}

void CControlView::HandleAutoDetach() {
    for (InterfaceID iid : fObserverIIDs) {
        InterfacePtr<IObserver> observer(fOwner, iid);
        if (observer) observer->AutoDetach();
    }
}

// This platform has no system controls to build or end.
void CControlView::CreateSystemControl() {}
void CControlView::InitSystemControl() {}
void CControlView::DestroySystemControl() {}

// Resource data must have the field layout of ReadWrite. The stream must be a reading one, as a
// writing one would be filled from the control instead.
void CControlView::ParseFromRsrc(IDtStream* stream) { ReadWrite(stream, kNoImplementation); }

// A control draws no children; panels do.
void CControlView::DrawChild(IDtUnknown*) {}

PanelView::PanelView(IDtUnknown* owner) : CControlView(owner) {}

PanelView::~PanelView() = default;

// The panel's own observers attach first. A child that is a panel does the same in turn, so one
// call covers nested panels.
void PanelView::DoAutoAttach() {
    CControlView::DoAutoAttach();
    ForEachChildView(GetOwner(), [](IControlView& child) { child.DoAutoAttach(); });
}

// Children detach before their panel, in reverse of attaching.
void PanelView::DoAutoDetach() {
    InterfacePtr<IPanelChildren> children(GetOwner());
    // Three children are visited as 2, 1, 0. A panel without a child list starts at -1 and goes
    // straight to its own observers.
    for (std::int32_t i = children ? children->Length() - 1 : -1; i >= 0; --i) {
        InterfacePtr<IControlView> child(children->GetChild(i));
        if (child) child->DoAutoDetach();
    }
    CControlView::DoAutoDetach();
}

void PanelView::Show(bool16 invalidate) {
    CControlView::Show(invalidate);
    ForEachChildView(GetOwner(), [](IControlView& child) { child.ParentsVisibleStateChanged(); });
}

void PanelView::Hide(bool16 invalidate) {
    CControlView::Hide(invalidate);
    ForEachChildView(GetOwner(), [](IControlView& child) { child.ParentsVisibleStateChanged(); });
}

// Enable tells direct children only; passing the notice on from here lets it reach controls inside
// nested panels.
void PanelView::ParentsEnableStateChanged() {
    CControlView::ParentsEnableStateChanged();
    ForEachChildView(GetOwner(), [](IControlView& child) { child.ParentsEnableStateChanged(); });
}

// Draw checks visibility itself, so hidden children need no test here.
void PanelView::DrawChild(IDtUnknown* child) {
    InterfacePtr<IControlView> view(child);
    if (view) view->Draw();
}
