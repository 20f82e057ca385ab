/*
 * Writes a parsed widget tree as indented text: a heading for the widget, a line for each of its
 * blocks, and its children below the block that holds them. The tree keeps blocks as raw bytes, so
 * they are decoded here with new readers, and an error in them leaves by exception after part of
 * the tree has been written.
 */
#include "resources/ViewDump.h"

#include "resources/ControlData.h"
#include "resources/DumpFormat.h"
#include "resources/Hex.h"
#include "resources/StoredText.h"
#include "resources/WidgetLayout.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {

using vx::formats::ByteReader;
namespace {

// Depth 3 gives six spaces. The depth must not be negative, as the cast would turn it into a huge
// length.
std::string Indent(int depth) { return std::string(static_cast<std::size_t>(depth) * 2, ' '); }

// The widget ID and frame come from the control view block. A widget without one is shown by its
// class alone.
std::string Heading(const WidgetNode& widget, const std::string& resourceName, const NameLookup& names) {
    std::string text = Named(names, IdKind::Class, widget.widgetClass);
    if (const WidgetBlock* control = widget.FindBlock(kControlViewIID)) {
        const ControlData data = ReadControlData(*control, resourceName);
        text += ", widget " + Named(names, IdKind::Widget, data.widgetID) + ", frame " + Number(data.frame[0]) + ", " +
                Number(data.frame[1]) + ", " + Number(data.frame[2]) + ", " + Number(data.frame[3]);
    }
    return text;
}

// One line for a block, without its children.
std::string DescribeBlock(const WidgetBlock& block, const std::string& resourceName, const NameLookup& names) {
    // The block's offset is that of its tag, and the data starts after the tag's 4 bytes. Adding
    // them makes error offsets point at the data.
    ByteReader reader(block.data, resourceName, block.offset + 4);
    const std::string name(BlockName(block.tag));
    switch (block.tag) {
        case kSourceRecordIID: {
            // Read into a local before the line number: the file name is stored first, and the
            // operands of + may be evaluated in either order.
            const std::string file = ReadStoredText(reader, "the source file").ToUTF8();
            return name + " " + Quoted(file) + ", line " + std::to_string(reader.U32("the line"));
        }
        case kControlViewIID: {
            const ControlData data = ReadControlData(block, resourceName);
            std::string text = name + ": resource " + std::to_string(data.rsrcID) + ", plug-in " +
                               Hex(static_cast<std::uint32_t>(data.rsrcPluginID)) + ", binding " +
                               std::to_string(data.frameBinding) + ", visible " + std::to_string(data.visibleState) +
                               ", enable " + std::to_string(data.enableState);
            // Most often a reader wants to see whether extra bytes exist, so an empty tail adds
            // nothing to the line.
            if (!data.classExtra.empty()) text += ", extra " + HexBytes(data.classExtra);
            return text;
        }
        case kTextValueIID:
            return name + " " + Quoted(ReadStoredText(reader, "the text").ToUTF8());
        case kCancelButtonDataIID:
            return name + " " + std::to_string(reader.U32("the cancel-button data"));
        case kPanelChildrenIID:
            // The count alone belongs to this line. DumpWidgetTree writes the children themselves
            // below it.
            return name + ": " + std::to_string(reader.U32("the child count")) + " children";
        case kButtonKindIID:
            return name + " " + std::to_string(reader.U16("the button kind"));
        case kEditBoxDataIID: {
            // Locals fix the order of the three reads. The six bytes at the end can be read inside
            // the expression because no other read is left there.
            const std::uint32_t first = reader.U32("the edit-box data");
            const double a = reader.Double("the edit-box data");
            const double b = reader.Double("the edit-box data");
            return name + " " + std::to_string(first) + ", " + Number(a) + ", " + Number(b) + ", " +
                   HexBytes(reader.Bytes(6, "the edit-box data"));
        }
        case kGroupTitleIID:
            return name + " " + Named(names, IdKind::Widget, reader.U32("the title widget"));
        case kStringListIID: {
            const std::uint32_t count = reader.U32("the entry count");
            std::string text = name + ":";
            // ParseView has already walked this list with the same count, so for a tree that it
            // built the entries are known to be there.
            for (std::uint32_t i = 0; i < count; ++i) {
                text += (i == 0 ? " " : ", ") + Quoted(ReadStoredText(reader, "an entry").ToUTF8());
            }
            return text;
        }
        case kNumericValidationIID: {
            const std::uint32_t first = reader.U32("the range");
            const double maximum = reader.Double("the maximum");
            // The maximum is stored before the minimum, so it has to be read before this
            // expression reads the minimum.
            return name + " " + std::to_string(first) + ", maximum " + Number(maximum) + ", minimum " +
                   Number(reader.Double("the minimum"));
        }
        case kLabelTargetIID: {
            const std::uint32_t target = reader.U32("the label target");
            // A target of 0 is shown as no widget and isn't looked up.
            return name + " " + (target == 0 ? std::string("none") : Named(names, IdKind::Widget, target));
        }
        default:
            // A tag that has a layout but no case above still gets a line with its raw bytes, so a
            // newly supported block shows up undecoded.
            return name + " " + HexBytes(block.data);
    }
}

}  // namespace

// A widget at depth 1 has its heading after 2 spaces, its blocks after 4 and its children after 6.
// The recursion ends at widgets without children.
void DumpWidgetTree(std::ostream& out, const WidgetNode& widget, const std::string& resourceName,
                    const NameLookup& names, int depth) {
    out << Indent(depth) << Heading(widget, resourceName, names) << '\n';
    for (const WidgetBlock& block : widget.blocks) {
        out << Indent(depth + 1) << DescribeBlock(block, resourceName, names) << '\n';
        if (block.tag == kPanelChildrenIID) {
            for (const WidgetNode& child : widget.children) DumpWidgetTree(out, child, resourceName, names, depth + 2);
        }
    }
}

}  // namespace vellix
