/*
 * Turns a view's bytes into a tree of widgets by recursive descent. Build finds the resource and
 * hands its bytes to a Reader. ReadWidget creates the object from its class ID and then reads
 * tagged blocks up to the widget's end; a children block leads through ReadChildren back to
 * ReadWidget. All levels share one stream, so offsets in errors count from the start of the
 * resource. Frames are checked once the whole tree stands.
 */
#include "views/ViewBuilder.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "objects/HostObject.h"
#include "objects/ObjectError.h"
#include "resources/Hex.h"
#include "views/ByteStream.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"

namespace vellix {
namespace {

// Far deeper than any real view; keeps a malformed one from recursing without end.
constexpr int kMaxDepth = 32;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

class Reader {
public:
    // fStream is declared before fResource and so is initialised first: it copies the name before
    // the name is moved away.
    Reader(ObjectModel& objects, std::span<const std::uint8_t> data, std::string resource)
        : fObjects(objects), fStream(ByteStream::Reader(data, resource)), fResource(std::move(resource)) {}

    IDtUnknown* ReadRoot() {
        // The root has no length field and runs to the end of the data. The smart pointer holds
        // the tree until release, so a throw from CheckExtent lets go of it.
        auto root = InterfacePtr<IDtUnknown>::Adopt(ReadWidget(fStream.GetLength(), 1));
        CheckExtent(root.get(), 0, 0);
        return root.release();
    }

private:
    [[noreturn]] void Fail(std::size_t offset, const std::string& what) const {
        throw ResourceError(fResource + ", offset " + std::to_string(offset) + ": " + what);
    }

    static std::string Describe(IDtUnknown* widget, ClassID widgetClass) {
        std::string text = "widget of class " + Hex(widgetClass);
        InterfacePtr<IControlView> view(widget);
        if (view && view->GetWidgetID() != 0) text += " ID " + Hex(view->GetWidgetID());
        return text;
    }

    // Every frame, in the view's coordinates, lies within kMaxExtent of its origin.
    void CheckExtent(IDtUnknown* widget, double originX, double originY) const {
        InterfacePtr<IControlView> view(widget);
        if (!view) return;
        // Frames are relative to the parent's top left corner, so the offsets add up on the way
        // down: a child at left 100 in a panel at left 2000 has its edge at 2100, beyond 2048.
        const DtRect frame = view->GetFrame().Offset(originX, originY);
        for (const double edge : {frame.left, frame.top, frame.right, frame.bottom}) {
            // A NaN compares false with everything, so the fabs test alone would let it through.
            if (!std::isfinite(edge) || std::fabs(edge) > ViewBuilder::kMaxExtent) {
                throw ResourceError(fResource + ": the " +
                                    Describe(widget, static_cast<HostObject*>(widget)->GetClassID()) +
                                    " has a frame edge at " + Number(edge) + ", beyond the " +
                                    std::to_string(static_cast<int>(ViewBuilder::kMaxExtent)) +
                                    " pixels a view may reach from its origin");
            }
        }
        InterfacePtr<IPanelChildren> children(widget);
        for (std::int32_t i = 0; children && i < children->Length(); ++i)
            CheckExtent(children->GetChild(i), frame.left, frame.top);
    }

    // `end` is the offset where this widget's data stops; a widget of 4 bytes is just a class ID
    // without blocks. The result carries a reference that the caller must adopt. Until then the
    // local pointer holds it, so an error part way through releases the widget.
    IDtUnknown* ReadWidget(std::size_t end, int depth) {
        const std::size_t classOffset = fStream.GetPosition();
        if (depth > kMaxDepth) Fail(classOffset, "widgets nested more than " + std::to_string(kMaxDepth) + " deep");
        const ClassID widgetClass = Read32("the widget class ID");
        InterfacePtr<IDtUnknown> widget;
        try {
            widget = fObjects.Create<IDtUnknown>(widgetClass);
        } catch (const ObjectError& error) {
            Fail(classOffset, error.what());
        }
        // The cast is unchecked: it relies on every object that the model creates being a
        // HostObject.
        auto* object = static_cast<HostObject*>(widget.get());
        while (fStream.GetPosition() < end) {
            const std::size_t tagOffset = fStream.GetPosition();
            const InterfaceID tag = Read32("a block tag of the " + Describe(widget.get(), widgetClass));
            // A children block holds whole widgets, so it is read here by recursion and not by the
            // widget's implementation.
            if (tag == kPanelChildrenIID) {
                ReadChildren(widget.get(), widgetClass, depth);
                continue;
            }
            const Factory* factory = object->FactoryFor(tag);
            IDtUnknown* implementation = object->FindImplementation(tag);
            if (!factory || !implementation || !factory->readWrite) {
                Fail(tagOffset, "the " + Describe(widget.get(), widgetClass) +
                                    " has no implementation that reads block " + Hex(tag));
            }
            try {
                // Blocks carry no length. The implementation must consume exactly its own bytes,
                // for the next four are taken as the next tag.
                factory->readWrite(implementation, &fStream, factory->implementation);
            } catch (const vx::StreamError& error) {
                Fail(error.Offset(), "block " + Hex(tag) + " of the " + Describe(widget.get(), widgetClass) +
                                         ": expected " + error.what());
            }
        }
        return widget.release();
    }

    void ReadChildren(IDtUnknown* parent, ClassID parentClass, int depth) {
        InterfacePtr<IPanelChildren> children(parent);
        const std::size_t countOffset = fStream.GetPosition();
        if (!children) Fail(countOffset, "the " + Describe(parent, parentClass) + " has no children");
        const std::uint32_t count = Read32("the child count of the " + Describe(parent, parentClass));
        for (std::uint32_t i = 1; i <= count; ++i) {
            const std::string child = "child " + std::to_string(i) + " of the " + Describe(parent, parentClass);
            const std::size_t lengthOffset = fStream.GetPosition();
            const std::uint32_t bits = Read32("the length field of " + child);
            const std::size_t start = fStream.GetPosition();
            // The length is in bits and leaves out its own field: if the field ends at offset 20,
            // 96 bits are 12 bytes and the child ends at 32. Comparing with what is left, before
            // adding, keeps `end` inside the parent.
            if (bits % 8 != 0 || bits / 8 > fStream.Limit() - start) {
                Fail(lengthOffset, child + ": its length field " + std::to_string(bits) +
                                       " is no whole number of bytes within its parent's data");
            }
            const std::size_t end = start + bits / 8;
            // Stops an implementation that reads too much from running into the next sibling.
            fStream.PushLimit(end);
            InterfacePtr<IDtUnknown> widget;
            try {
                widget = InterfacePtr<IDtUnknown>::Adopt(ReadWidget(end, depth + 1));
            } catch (...) {
                // Popped on failure too, so that limits stay matched as the error passes up
                // through the enclosing levels.
                fStream.PopLimit();
                throw;
            }
            fStream.PopLimit();
            if (fStream.GetPosition() != end) {
                Fail(fStream.GetPosition(), child + " used " + std::to_string(fStream.GetPosition() - start) +
                                                " bytes, but its length field gives " + std::to_string(end - start));
            }
            // Reached only by a child that used exactly its stated length; children are handed
            // over in stored order.
            children->AddChild(widget.get());
        }
    }

    std::uint32_t Read32(const std::string& what) {
        const std::size_t offset = fStream.GetPosition();
        try {
            std::uint32_t value = 0;
            fStream.XferUInt32(value);
            return value;
        } catch (const vx::StreamError& error) {
            // Fail does not return, so no value is needed after the catch.
            Fail(offset, "expected " + what + ": " + error.what());
        }
    }

    ObjectModel& fObjects;
    ByteStream fStream;
    std::string fResource;
};

}  // namespace

IDtUnknown* ViewBuilder::Build(const ResourceStore& store, ResourceID viewID) {
    const ResourceEntry* entry = store.Find(kViewResourceType, viewID);
    const std::string resource = DescribeResource(store.FileName(), kViewResourceType, viewID);
    if (!entry) throw ResourceError(store.FileName() + ": no view resource " + std::to_string(viewID));
    // The Reader looks at the entry's bytes in place, so they must stay put during this call.
    return Reader(fObjects, entry->data, resource).ReadRoot();
}

}  // namespace vellix
