// The standard version information, read from the tree of nodes that the format layer
// describes.
#include "vx/formats/VersionInfo.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "resources/Hex.h"
#include "resources/Records.h"
#include "resources/ResourceStore.h"
#include "vx/DtString.h"
#include "vx/formats/ByteReader.h"

namespace vellix {

using vx::formats::ByteReader;
namespace {

using namespace vx::formats;

// Hands the format layer a converter from UTF-16 to UTF-8 for node keys. The checks below compare
// the UTF-16 key, while messages use keyText.
VersionNode ReadRoot(ByteReader& reader) {
    return ReadVersionNode(reader, "the resource", [](std::u16string_view key) { return vx::Utf16ToUtf8(key); });
}

// Callers carry on after their checks as if the condition held, so this must not come back. It
// relies on FailAt throwing, since returning from a noreturn function is undefined.
[[noreturn]] void FailNode(const ByteReader& reader, const VersionNode& node, const std::string& message) {
    reader.FailAt(node.offset, "version node \"" + node.keyText + "\": " + message);
}

void ExpectType(const ByteReader& reader, const VersionNode& node, std::uint16_t type) {
    if (node.type != type) {
        FailNode(reader, node, "expected type " + std::to_string(type) + ", found " + std::to_string(node.type));
    }
}

// The text of a text node: 16-bit characters, the last of them the terminating zero.
std::string TextValue(const ByteReader& resource, const VersionNode& node) {
    // The type is checked before the bytes are touched, so binary data isn't read as characters.
    ExpectType(resource, node, kVersionTextNode);
    ByteReader reader(node.value, resource.Name(), node.valueOffset);
    std::u16string text;
    while (reader.Remaining() > 2) text += static_cast<char16_t>(reader.U16("a character"));
    // The loop leaves the last character for this check. A value of 6 bytes holding 'A', 'B' and
    // zero gives "AB". An empty value skips both and gives an empty string.
    if (reader.Remaining() == 2 && reader.U16("the terminating zero") != 0) {
        FailNode(resource, node, "expected a text value that ends with a zero character");
    }
    return vx::Utf16ToUtf8(text);
}

// Fills the numeric fields from the root node's value. The exact size is checked first, so the
// reads that follow cover a block of known length, and they must keep the stored order.
void ReadFixedFileInfo(const ByteReader& resource, const VersionNode& root, VersionInfo& info) {
    if (root.value.size() != kFixedFileInfoSize) {
        FailNode(resource, root,
                 "expected a fixed file information of " + std::to_string(kFixedFileInfoSize) + " bytes, found " +
                     std::to_string(root.value.size()));
    }
    ByteReader reader(root.value, resource.Name(), root.valueOffset);
    const std::uint32_t signature = reader.U32("the fixed file information signature");
    if (signature != kFixedFileInfoSignature) {
        // The reader has already moved past the signature, so the error is placed at the start of
        // the value.
        reader.FailAt(root.valueOffset,
                      "expected the signature " + Hex(kFixedFileInfoSignature) + ", found " + Hex(signature));
    }
    const std::uint32_t structVersion = reader.U32("the fixed file information version");
    if (structVersion != kFixedFileInfoStructVersion) {
        // The structure version comes right after the 4-byte signature, hence the offset of 4.
        reader.FailAt(root.valueOffset + 4, "expected the fixed file information version " +
                                                Hex(kFixedFileInfoStructVersion) + ", found " + Hex(structVersion));
    }
    // Each version is two 32-bit words, the higher-order half of each word first.
    for (std::uint16_t* version : {info.fileVersion, info.productVersion}) {
        // The words 0x00020005 and 0x00010190 give the parts 2, 5, 1 and 400. The shift takes the
        // upper half and the narrowing cast drops it. The loop variable points into info, so the
        // parts land there directly.
        const std::uint32_t mostSignificant = reader.U32("the most significant version word");
        const std::uint32_t leastSignificant = reader.U32("the least significant version word");
        version[0] = static_cast<std::uint16_t>(mostSignificant >> 16);
        version[1] = static_cast<std::uint16_t>(mostSignificant);
        version[2] = static_cast<std::uint16_t>(leastSignificant >> 16);
        version[3] = static_cast<std::uint16_t>(leastSignificant);
    }
    info.flagsMask = reader.U32("the flags mask");
    info.flags = reader.U32("the flags");
    info.os = reader.U32("the operating system");
    info.fileType = reader.U32("the file type");
    info.fileSubtype = reader.U32("the file subtype");
    // The date is read past and not kept.
    reader.Bytes(kFixedFileInfoDateSize, "the file date");
}

void ReadStringFileInfo(const ByteReader& resource, const VersionNode& node, VersionInfo& info) {
    for (const VersionNode& table : node.children) {
        // A key that is already set means a table has been read. As info is shared between calls,
        // a second table is refused even when it sits in another StringFileInfo node.
        if (!info.stringTableKey.empty()) FailNode(resource, table, "expected one string table, found a second");
        if (table.key.size() != kStringTableKeyLength) {
            FailNode(resource, table, "expected a string table key of 8 hexadecimal digits (language, code page)");
        }
        info.stringTableKey = table.keyText;
        for (const VersionNode& string : table.children)
            info.strings.push_back({string.keyText, TextValue(resource, string)});
    }
}

// The pairs of several Translation nodes are appended to one list in stored order.
void ReadVarFileInfo(const ByteReader& resource, const VersionNode& node, VersionInfo& info) {
    for (const VersionNode& var : node.children) {
        if (var.key != kTranslationKey) FailNode(resource, var, "expected \"Translation\"");
        ExpectType(resource, var, kVersionBinaryNode);
        // With a multiple of 4 the loop below can't run out in the middle of a pair: 8 bytes are
        // two pairs, 6 are refused, and none at all gives no translations.
        if (var.value.size() % 4 != 0) {
            FailNode(resource, var,
                     "expected pairs of language and code page (4 bytes each), found " +
                         std::to_string(var.value.size()) + " bytes");
        }
        ByteReader reader(var.value, resource.Name(), var.valueOffset);
        while (reader.Remaining() > 0) {
            // The language is read in a statement of its own because the order in which a call's
            // arguments are evaluated isn't fixed, and the two values could otherwise be swapped.
            const std::uint16_t language = reader.U16("the language");
            info.translations.emplace_back(language, reader.U16("the code page"));
        }
    }
}

}  // namespace

VersionInfo ParseVersionInfo(const ResourceEntry& entry, const std::string& fileName) {
    ByteReader reader(entry.data, DescribeResource(fileName, entry.type, entry.id));
    const VersionNode root = ReadRoot(reader);
    // Padding after the root node is allowed, so it has to be skipped before the check that
    // nothing follows.
    SkipVersionPadding(reader);
    reader.ExpectEnd("the version information");
    if (root.key != kVersionInfoKey) FailNode(reader, root, "expected the root key \"VS_VERSION_INFO\"");
    VersionInfo info;
    ReadFixedFileInfo(reader, root, info);
    // The two kinds of child may come in either order, and either may be absent, which leaves its
    // fields in info empty. A child with another key is an error.
    for (const VersionNode& child : root.children) {
        if (child.key == kStringFileInfoKey) {
            ReadStringFileInfo(reader, child, info);
        } else if (child.key == kVarFileInfoKey) {
            ReadVarFileInfo(reader, child, info);
        } else {
            FailNode(reader, child, "expected \"StringFileInfo\" or \"VarFileInfo\"");
        }
    }
    return info;
}

}  // namespace vellix
