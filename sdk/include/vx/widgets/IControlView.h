// A widget's view (kControlViewIID): identity, geometry, visibility and enabled state.
#pragma once

#include "vx/Geometry.h"
#include "vx/IDtUnknown.h"

class IDtStream;

// How a widget follows its parent's size.
using FrameBinding = std::uint16_t;

// IDtUnknown takes slots 0 to 2, so numbering starts at 3 and ends at 53. Inserting or reordering
// a method shifts those after it and breaks callers already built against the old order.
class IControlView : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kControlViewIID;

    virtual void Init(WidgetID widget, ResourceID rsrc, PluginID rsrcPlugin) = 0;  // 3
    virtual void DoPostCreate() = 0;                                               // 4
    virtual ResourceID GetRsrcID() = 0;                                            // 5
    virtual void SetRsrcID(ResourceID rsrc) = 0;                                   // 6
    virtual PluginID GetRsrcPluginID() = 0;                                        // 7
    // The plug-in ID and the resource ID together name one resource, so changing only one of them
    // makes the view refer to a different resource.
    virtual void SetRsrcPluginID(PluginID plugin) = 0;                             // 8
    virtual WidgetID GetWidgetID() = 0;                                            // 9
    virtual void SetWidgetID(WidgetID widget) = 0;                                 // 10
    // This platform has no system controls: both are null.
    virtual void* GetSysControl() = 0;                                  // 11
    virtual void* GetSysWindow() = 0;                                   // 12
    virtual void SetFrame(const DtRect& frame, bool16 invalidate) = 0;  // 13
    virtual DtRect GetFrame() = 0;                                      // 14
    virtual void Resize(double width, double height, bool16 invalidate) = 0;  // 15
    virtual void MoveTo(DtPoint topLeft, bool16 invalidate) = 0;              // 16
    virtual void SetFrameBinding(FrameBinding binding) = 0;                   // 17
    virtual FrameBinding GetFrameBinding() = 0;                               // 18
    // Takes the old size as well as the new, since an edge follows the change and not the size
    // itself. With binding 0x4 (right) only the right edge follows the width, so the widget
    // stretches; with 0x5 (left and right) both follow, so it shifts.
    virtual void AdaptToParentsSize(double oldWidth, double oldHeight, double newWidth, double newHeight) = 0;  // 19
    virtual void AdaptToChildsGeometry() = 0;                       // 20
    // Returns the permitted frame and leaves its argument alone, so the caller has to use the
    // result.
    virtual DtRect ConstrainDimensions(const DtRect& frame) = 0;    // 21
    virtual DtRect GetDrawRegion() = 0;                             // 22
    virtual DtRect GetBBox() = 0;                                   // 23
    // A point, so the transform is a pure offset without scale or rotation: with (10, 20), content
    // point (5, 6) is window point (15, 26).
    virtual DtPoint GetContentToWindowTransform() = 0;              // 24
    virtual DtPoint GetContentToCanvasTransform() = 0;              // 25
    // Needed when an ancestor moves: frames are relative to the parent, so the view's own frame
    // gives no sign that its window offset is stale.
    virtual void InvalidateTransform() = 0;                         // 26
    // Takes window coordinates, not the parent's. For a frame at (10, 20) in a parent at window
    // (100, 50), point (115, 75) lies 5 across and 5 down inside the view.
    virtual bool16 HitTest(DtPoint windowPoint) = 0;                // 27
    virtual void Draw() = 0;                                        // 28
    virtual void Invalidate() = 0;                                  // 29
    virtual void Validate() = 0;                                    // 30
    virtual void Hilite() = 0;                                      // 31
    virtual void Unhilite() = 0;                                    // 32
    virtual bool16 IsHilited() = 0;                                 // 33
    // With `invalidate` false no redraw is requested, which suits a batch of changes that ends in
    // one Invalidate.
    virtual void Show(bool16 invalidate) = 0;                       // 34
    virtual void Hide(bool16 invalidate) = 0;                       // 35
    virtual std::int16_t GetVisibleState() = 0;                     // 36
    virtual bool16 IsVisible() = 0;                                 // 37
    virtual void ParentsVisibleStateChanged() = 0;                  // 38
    // Mind the order of the two flags, which the compiler cannot check: Enable(kFalse16, kTrue16)
    // disables with a redraw, while the single flag of Disable is only about redrawing.
    virtual void Enable(bool16 enable, bool16 invalidate) = 0;      // 39
    virtual void Disable(bool16 invalidate) = 0;                    // 40
    virtual std::int16_t GetEnableState() = 0;                      // 41
    virtual bool16 IsEnabled() = 0;                                 // 42
    virtual void ParentsEnableStateChanged() = 0;                   // 43
    virtual void WindowActivated() = 0;                             // 44
    virtual void WindowDeactivated() = 0;                           // 45
    virtual void WindowShown() = 0;                                 // 46
    virtual void WindowHidden() = 0;                                // 47
    virtual void WindowChanged() = 0;                               // 48
    virtual void WindowClosed() = 0;                                // 49
    virtual void ParentPurged() = 0;                                // 50
    // Register before DoAutoAttach runs, so that the observer is known when the widget's observers
    // are attached.
    virtual void RegisterObserverIID(InterfaceID observerIID) = 0;  // 51
    // Attach and detach the observers of the widget and of its children (view shown, closed).
    virtual void DoAutoAttach() = 0;  // 52
    // Belongs before the view is closed and released, the order that CloseView follows, so that no
    // observer stays attached to a widget that is going away.
    virtual void DoAutoDetach() = 0;  // 53
};
