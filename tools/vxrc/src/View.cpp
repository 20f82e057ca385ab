/*
 * Compiles a view, a tree of widgets, into one byte stream. WriteWidget writes a class ID and then
 * a tag and data per block, with the block's writer taken from kBlockKinds; WriteChildren calls
 * WriteWidget again, so the two recurse through the tree over one shared ByteWriter. Blocks are
 * stored without a general length field, which is why CheckBlockData compares the size written
 * with the known layout. An error leaves by exception before the bytes reach the resource.
 */
#include <array>
#include <filesystem>
#include <limits>
#include <string_view>

#include "vx/formats/ByteWriter.h"
#include "vx/formats/Hex.h"
#include "vx/formats/ViewBlocks.h"
#include "vxrc/ResourceEncoders.h"
#include "vxrc/StoredForms.h"

namespace vxrc {

namespace {
// Declared early because WriteChildren and WriteWidget call each other.
void WriteWidget(ByteWriter& out, const SourceNode& widget, bool isRoot);

// The stored file name is the source's path below the resource folder. Checking it against
// the file being compiled keeps it true when a source is moved or renamed.
void WriteSourceRecord(ByteWriter& out, const SourceNode& data) {
    data.AllowOnly({"file", "line"});
    const SourceNode file = data.Field("file");
    const std::string stored = file.Utf8Text();
    // Normalised so that equal paths compare equal: ./views/../Main.yaml becomes Main.yaml, with
    // forward slashes on Windows too.
    const std::string actual = std::filesystem::path(file.FileName()).lexically_normal().generic_string();
    // The slash put before the stored name makes the match begin at a folder boundary: for
    // src/views/Main.yaml, views/Main.yaml passes and ews/Main.yaml does not.
    if (stored.empty() || stored.front() == '/' || (actual != stored && !actual.ends_with("/" + stored))) {
        file.Fail("the source record names '" + stored + "', which is not the relative path of this file");
    }
    // The comparison used UTF-8, but the name is stored in code page 1252, so a path with
    // characters outside that page fails here.
    WriteStoredString(out, file);
    out.U32(data.Field("line").U32());
}

void WriteControl(ByteWriter& out, const SourceNode& data) {
    data.AllowOnly({"widget", "rsrc", "plugin", "binding", "frame", "visible", "enable", "extra"});
    out.U32(data.Field("widget").U32());
    out.U32(data.Field("rsrc").U32());
    out.I32(data.Field("plugin").I32());
    out.U16(data.Field("binding").U16());
    for (const auto& edge : data.Field("frame").Items(4)) out.Double(edge.Real());
    out.I16(data.Field("visible").I16());
    out.I16(data.Field("enable").I16());
    // Must stay last: CheckBlockData accepts bytes beyond the fixed size as the class's own, and
    // just for a layout that allows them.
    if (const auto extra = data.OptionalField("extra")) WriteTypedValues(out, *extra);
}

void WriteChildren(ByteWriter& out, const SourceNode& data) {
    const auto children = data.Items();
    out.U32(static_cast<std::uint32_t>(children.size()));
    for (const auto& child : children) {
        // The length is known once the child is written, so a zero holds its place and this offset
        // is kept for the patch.
        const std::size_t lengthAt = out.Size();
        out.U32(0);
        WriteWidget(out, child, false);
        // The length field counts the child's bytes after it, in bits.
        const std::size_t bytes = out.Size() - lengthAt - vx::formats::kChildLengthFieldSize;
        // Dividing the limit avoids an overflow in the multiplication below. A child of 100 bytes
        // is recorded as 800 bits, and its own children, with their length fields, are part of the
        // 100.
        if (bytes > std::numeric_limits<std::uint32_t>::max() / vx::formats::kBitsPerByte) {
            child.Fail("the widget is too large");
        }
        out.PatchU32(lengthAt, static_cast<std::uint32_t>(bytes * vx::formats::kBitsPerByte));
    }
}

// Fields are fetched by name, so the maximum comes before the minimum in the stream whatever their
// order in the source.
void WriteRange(ByteWriter& out, const SourceNode& data) {
    data.AllowOnly({"word", "maximum", "minimum"});
    out.U32(data.Field("word").U32());
    out.Double(data.Field("maximum").Real());
    out.Double(data.Field("minimum").Real());
}

void WriteEntries(ByteWriter& out, const SourceNode& data) {
    const auto entries = data.Items();
    out.U32(static_cast<std::uint32_t>(entries.size()));
    for (const auto& entry : entries) WriteStoredString(out, entry);
}

// Gives blocks that hold a single number the signature that BlockKind::write needs.
void WriteU16(ByteWriter& out, const SourceNode& data) { out.U16(data.U16()); }
void WriteU32(ByteWriter& out, const SourceNode& data) { out.U32(data.U32()); }

// A block is tagged with the interface whose implementation reads it.
struct BlockKind {
    std::string_view name;
    std::string_view interfaceSymbol;
    // Writes the data alone; WriteWidget has written the tag before the call.
    void (*write)(ByteWriter&, const SourceNode&);
};

// Shared by the table and the placement test in WriteWidget, so the two cannot drift apart.
constexpr std::string_view kSourceRecord = "source-record";

// Kinds with data of the same form share a writer; their tags tell them apart in the stream.
constexpr std::array<BlockKind, 11> kBlockKinds = {{
    {kSourceRecord, "kSourceRecordIID", WriteSourceRecord},
    {"control", "kControlViewIID", WriteControl},
    {"text", "kTextValueIID", WriteStoredString},
    {"cancel-button", "kCancelButtonDataIID", WriteU32},
    {"children", "kPanelChildrenIID", WriteChildren},
    {"button-kind", "kButtonKindIID", WriteU16},
    {"edit-box", "kEditBoxDataIID", WriteTypedValues},
    {"group-title", "kGroupTitleIID", WriteU32},
    {"entries", "kStringListIID", WriteEntries},
    {"range", "kNumericValidationIID", WriteRange},
    {"label-of", "kLabelTargetIID", WriteU32},
}};

const BlockKind& FindBlockKind(const SourceEntry& entry) {
    for (const auto& kind : kBlockKinds) {
        if (kind.name == entry.key) return kind;
    }
    // Not in the table, since WriteWidget handles it itself, but a valid key of a widget and so
    // part of the message.
    std::string known = "class";
    for (const auto& kind : kBlockKinds) known += ", " + std::string(kind.name);
    entry.keyNode.Fail("unknown block '" + entry.key + "'; expected one of: " + known);
}

// Readers know where a block ends only from its tag: its data must have the layout's size,
// and only the control data may carry its class's bytes after it.
void CheckBlockData(const SourceEntry& entry, std::uint32_t tag, std::size_t written) {
    // The tag comes from the headers and the layout from the format library, so a symbol whose
    // value matches no known layout is caught here.
    const vx::formats::ViewBlock* block = vx::formats::FindViewBlock(tag);
    if (block == nullptr) {
        entry.keyNode.Fail("block '" + entry.key + "' has the tag " + vx::formats::Hex(tag) +
                           ", which no reader of views knows");
    }
    // Without a fixed size the check is skipped. With a fixed size of 4, writing 3 bytes fails in
    // either case, and writing 6 fails unless the layout allows class data.
    const auto size = vx::formats::FixedDataSize(*block);
    if (size && (written < *size || (written > *size && !block->classExtra))) {
        entry.value.Fail("the " + std::string(block->name) + " holds " + std::to_string(written) + " bytes, expected " +
                         std::to_string(*size) + (block->classExtra ? " and the class's own" : ""));
    }
}

// Class ID, then the blocks in the order written.
void WriteWidget(ByteWriter& out, const SourceNode& widget, bool isRoot) {
    // Fetched by name so that it is written first wherever it stands in the map; the loop then
    // skips it.
    out.U32(widget.Field("class").U32());
    bool firstBlock = true;
    for (const auto& entry : widget.Entries()) {
        if (entry.key == "class") continue;
        const BlockKind& kind = FindBlockKind(entry);
        // The class key does not clear firstBlock, so a source record may follow it. In a child
        // isRoot is false, which refuses the record at any position.
        if (kind.name == kSourceRecord && !(isRoot && firstBlock)) {
            entry.keyNode.Fail("a source record must be the first block of the root widget");
        }
        const std::uint32_t tag = entry.keyNode.NamedValue(kind.interfaceSymbol);
        out.U32(tag);
        // Taken after the tag, so that the size checked below covers the data alone.
        const std::size_t start = out.Size();
        kind.write(out, entry.value);
        CheckBlockData(entry, tag, out.Size() - start);
        firstBlock = false;
    }
}
}  // namespace

// Starts the recursion with isRoot set, which is what permits a source record in this widget.
void EncodeView(const SourceNode& fields, Resource& resource) {
    fields.AllowOnly({"id", "root"});
    ByteWriter out;
    WriteWidget(out, fields.Field("root"), true);
    resource.data = out.Take();
}

}  // namespace vxrc
