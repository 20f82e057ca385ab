/*
 * Reads a tree of version nodes from bytes and writes it back, both by recursion. A node is a
 * length, a value length and a type, then a key, a value and child nodes, with padding between
 * them. The reader confines each node to a sub-reader of its stated length, so children cannot
 * reach past their parent; the writer fills in each length after the children are out.
 */
#include "vx/formats/VersionInfo.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vx::formats {

void SkipVersionPadding(ByteReader& reader) {
    // The outer remainder turns a full step into none: with an alignment of 4, offset 6 needs 2
    // bytes and offset 8 needs 0, not 4. The data may also end before the boundary, hence the
    // minimum below.
    const std::size_t padding =
        (kVersionNodeAlignment - reader.Offset() % kVersionNodeAlignment) % kVersionNodeAlignment;
    reader.Zeros(std::min(padding, reader.Remaining()), "the padding to a 32-bit boundary");
}

VersionNode ReadVersionNode(ByteReader& parent, const std::string& parentKey, const KeyText& keyText, int depth) {
    VersionNode node;
    node.offset = parent.Offset();
    if (depth > kMaxVersionNodeDepth) {
        parent.Fail("version nodes nested more than " + std::to_string(kMaxVersionNodeDepth) + " deep");
    }
    const std::uint16_t length = parent.U16("the length of a version node in \"" + parentKey + "\"");
    // The length counts its own two bytes, which are already read, so 2 comes off before
    // comparing. The header test must run first, since a length of 0 or 1 would wrap around in the
    // unsigned subtraction.
    if (length < kVersionNodeHeaderSize || length - 2u > parent.Remaining()) {
        parent.FailAt(node.offset, "version node length " + std::to_string(length) + " does not fit in \"" + parentKey +
                                       "\", which has " + std::to_string(parent.Remaining() + 2) + " bytes left");
    }
    ByteReader reader = parent.Sub(length - 2u, "a version node");
    node.valueLength = reader.U16("the value length of a version node");
    const std::size_t typeField = reader.Offset();
    node.type = reader.U16("the type of a version node");
    if (node.type != kVersionTextNode && node.type != kVersionBinaryNode) {
        reader.FailAt(typeField, "expected version node type " + std::to_string(kVersionBinaryNode) + " or " +
                                     std::to_string(kVersionTextNode) + ", found " + std::to_string(node.type));
    }
    while (const char16_t ch = reader.U16("the zero-terminated UTF-16 key of a version node")) node.key += ch;
    node.keyText = keyText(node.key);
    SkipVersionPadding(reader);
    // Text values state their length in UTF-16 units, binary ones in bytes: a value length of 10
    // means 20 bytes or 10.
    const std::size_t valueSize =
        node.type == kVersionTextNode ? std::size_t{node.valueLength} * sizeof(char16_t) : node.valueLength;
    node.valueOffset = reader.Offset();
    const auto value = reader.Bytes(valueSize, "the value of version node \"" + node.keyText + "\"");
    node.value.assign(value.begin(), value.end());
    while (reader.Remaining() > 0) {
        SkipVersionPadding(reader);
        // Padding after the last child may use up the data, so look again before reading another
        // node.
        if (reader.Remaining() > 0) node.children.push_back(ReadVersionNode(reader, node.keyText, keyText, depth + 1));
    }
    return node;
}

// A node's length ends after its own last byte; a parent's length covers the padding of
// each child, the last one included, as Windows lays out version resources.
void WriteVersionNode(ByteWriter& out, const VersionNode& node) {
    const std::size_t start = out.Size();
    out.U16(0);
    out.U16(node.valueLength);
    out.U16(node.type);
    out.Utf16(node.key);
    out.AlignTo(kVersionNodeAlignment);
    out.Bytes(node.value);
    for (const VersionNode& child : node.children) {
        out.AlignTo(kVersionNodeAlignment);
        WriteVersionNode(out, child);
    }
    if (!node.children.empty()) out.AlignTo(kVersionNodeAlignment);
    const std::size_t length = out.Size() - start;
    // Checked before the cast, which would store 65540 as 4.
    if (length > std::numeric_limits<std::uint16_t>::max()) {
        throw std::length_error("a version node of more than 65535 bytes");
    }
    out.PatchU16(start, static_cast<std::uint16_t>(length));
}

}  // namespace vx::formats
