// Vellix's control view: the implementation of kControlViewIID that every widget class
// builds on. It keeps the control data that views store: widget ID, resource and resource
// plug-in ID, frame binding, frame (relative to the parent), visible and enable state.
#pragma once

#include <vector>

#include "vx/IDtStream.h"
#include "vx/Memory.h"
#include "vx/widgets/IControlView.h"

// The overrides below fill the slots that IControlView lays down; the virtual methods that this
// class adds come after them. A subclass changes behaviour by overriding either kind, as PanelView
// does.
class CControlView : public IControlView, public vx::RuntimeAllocated {
public:
    explicit CControlView(IDtUnknown* owner);

    IDtUnknown* QueryInterface(InterfaceID iid) override;
    void AddRef() override;
    void Release() override;
    void Init(WidgetID widget, ResourceID rsrc, PluginID rsrcPlugin) override;
    void DoPostCreate() override;
    ResourceID GetRsrcID() override;
    void SetRsrcID(ResourceID rsrc) override;
    PluginID GetRsrcPluginID() override;
    void SetRsrcPluginID(PluginID plugin) override;
    WidgetID GetWidgetID() override;
    void SetWidgetID(WidgetID widget) override;
    void* GetSysControl() override;
    void* GetSysWindow() override;
    // The frame is relative to the parent, so a child's frame stays the same when its panel moves,
    // while its position in the window does not.
    void SetFrame(const DtRect& frame, bool16 invalidate) override;
    DtRect GetFrame() override;
    void Resize(double width, double height, bool16 invalidate) override;
    void MoveTo(DtPoint topLeft, bool16 invalidate) override;
    void SetFrameBinding(FrameBinding binding) override;
    FrameBinding GetFrameBinding() override;
    void AdaptToParentsSize(double oldWidth, double oldHeight, double newWidth, double newHeight) override;
    void AdaptToChildsGeometry() override;
    DtRect ConstrainDimensions(const DtRect& frame) override;
    DtRect GetDrawRegion() override;
    DtRect GetBBox() override;
    DtPoint GetContentToWindowTransform() override;
    DtPoint GetContentToCanvasTransform() override;
    void InvalidateTransform() override;
    bool16 HitTest(DtPoint windowPoint) override;
    void Draw() override;
    void Invalidate() override;
    void Validate() override;
    void Hilite() override;
    void Unhilite() override;
    bool16 IsHilited() override;
    void Show(bool16 invalidate) override;
    void Hide(bool16 invalidate) override;
    std::int16_t GetVisibleState() override;
    bool16 IsVisible() override;
    void ParentsVisibleStateChanged() override;
    void Enable(bool16 enable, bool16 invalidate) override;
    void Disable(bool16 invalidate) override;
    std::int16_t GetEnableState() override;
    bool16 IsEnabled() override;
    void ParentsEnableStateChanged() override;
    void WindowActivated() override;
    void WindowDeactivated() override;
    void WindowShown() override;
    void WindowHidden() override;
    void WindowChanged() override;
    void WindowClosed() override;
    void ParentPurged() override;
    void RegisterObserverIID(InterfaceID observerIID) override;
    void DoAutoAttach() override;
    void DoAutoDetach() override;
    // Virtual so that deleting through a CControlView pointer also runs a subclass's destructor.
    // IControlView declares no destructor, so holders of the interface let go with Release
    // instead.
    virtual ~CControlView();
    // Reads or writes the control data block; classes with extra control data override it,
    // calling this first.
    virtual void ReadWrite(IDtStream* stream, ImplementationID implementation);
    // From here to DrawChild the methods are not part of IControlView: code that holds only the
    // interface cannot call them, but subclasses can override them.
    virtual void CreateDrawRegion();
    virtual void DeleteDrawRegion();
    virtual DtPoint GetUpdatedContentToWindowTransform();
    virtual DtPoint GetUpdatedContentToCanvasTransform();
    virtual void CreateTransform();
    virtual void DestroyTransform();
    virtual void HandleAutoAttach();
    virtual void HandleAutoDetach();
    virtual void CreateSystemControl();
    virtual void InitSystemControl();
    virtual void DestroySystemControl();
    virtual void ParseFromRsrc(IDtStream* stream);
    // PanelView overrides this one, so a change to the base version does not reach panels unless
    // their override calls it.
    virtual void DrawChild(IDtUnknown* child);

    // Adds no reference; a caller that keeps the pointer beyond the view's life must take its own.
    IDtUnknown* GetOwner() const { return fOwner; }

private:
    IDtUnknown* fOwner;
    WidgetID fWidgetID = 0;
    ResourceID fRsrcID = 0;
    PluginID fRsrcPluginID = 0;
    // 0 sets no edge bit, so by default the widget keeps its frame when the parent's size changes.
    FrameBinding fFrameBinding = 0;
    DtRect fFrame;
    std::int16_t fVisibleState = 1;
    std::int16_t fEnableState = 1;
    // From here down the fields are run-time state outside the stored control data listed above,
    // so a view's saved record does not supply them.
    bool16 fHilited = kFalse16;
    // True from the start, because a new view has not been drawn yet.
    bool16 fNeedsDraw = kTrue16;
    // Tells whether fContentToWindow has been worked out. While it is false the point below is
    // only its default and must not be used as an offset.
    bool16 fHasTransform = kFalse16;
    DtPoint fContentToWindow;
    // A vector keeps the order of registration and does not reject duplicates by itself.
    std::vector<InterfaceID> fObserverIIDs;
};

// A panel widget's view: draws and attaches its children with itself.
class PanelView : public CControlView {
public:
    explicit PanelView(IDtUnknown* owner);
    ~PanelView() override;
    // Overridden as a pair with DoAutoDetach: whatever is attached for the children here has to be
    // detached there, or observers would outlast the closed view.
    void DoAutoAttach() override;
    void DoAutoDetach() override;
    void Show(bool16 invalidate) override;
    void Hide(bool16 invalidate) override;
    // Enable and Disable are not overridden here, unlike Show and Hide, so on a panel they run
    // CControlView's versions; this method is the panel's own hook for enable changes further up.
    void ParentsEnableStateChanged() override;
    void DrawChild(IDtUnknown* child) override;
};
