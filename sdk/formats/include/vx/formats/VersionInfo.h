// The version information of a library, laid out as Windows stores a version resource: a
// tree of nodes, each its length (16-bit, up to the end of its own last byte), the length
// of its value (16-bit; 16-bit characters for text, bytes for binary), its type, a
// zero-terminated UTF-16 key, zero bytes to a 32-bit boundary, the value, then its
// children, each at a 32-bit boundary counted from the start of the resource.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vx/formats/ByteReader.h"
#include "vx/formats/ByteWriter.h"

namespace vx::formats {

inline constexpr std::uint16_t kVersionTextNode = 1;
inline constexpr std::uint16_t kVersionBinaryNode = 0;
// Length, value length, type.
inline constexpr std::size_t kVersionNodeHeaderSize = 6;
inline constexpr std::size_t kVersionNodeAlignment = 4;

// The root's value: signature, structure version, file and product version (two 32-bit
// words each, the higher-order half first), flags mask, flags, operating system, file type
// and subtype, file date (8 bytes).
inline constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
inline constexpr std::uint32_t kFixedFileInfoStructVersion = 0x00010000;
inline constexpr std::size_t kFixedFileInfoSize = 52;
inline constexpr std::size_t kFixedFileInfoDateSize = 8;

// The keys of the tree: the root, its two children, and the one child of the second.
inline constexpr std::u16string_view kVersionInfoKey = u"VS_VERSION_INFO";
inline constexpr std::u16string_view kStringFileInfoKey = u"StringFileInfo";
inline constexpr std::u16string_view kVarFileInfoKey = u"VarFileInfo";
inline constexpr std::u16string_view kTranslationKey = u"Translation";
// A string table's key: language and code page as 8 hexadecimal digits, "040904B0".
inline constexpr std::size_t kStringTableKeyLength = 8;
// The deepest real tree is root, StringFileInfo, string table, string; the limit keeps a
// malformed one from recursing without end.
inline constexpr int kMaxVersionNodeDepth = 8;

struct VersionNode {
    std::u16string key;
    std::uint16_t type = kVersionTextNode;
    // 16-bit characters of a text value, its terminator included; bytes of a binary one.
    std::uint16_t valueLength = 0;
    std::vector<std::uint8_t> value;
    std::vector<VersionNode> children;

    // Where a node that was read lies, from the start of the resource, and its key as
    // UTF-8 for messages.
    std::size_t offset = 0;
    std::size_t valueOffset = 0;
    std::string keyText;
};

// UTF-16 to UTF-8, for the keys that messages name.
using KeyText = std::function<std::string(std::u16string_view)>;

// Reads the node at the reader's place and its children; `parentKey` names what holds it
// in messages, `depth` counts the root as 1.
VersionNode ReadVersionNode(ByteReader& parent, const std::string& parentKey, const KeyText& keyText, int depth = 1);
// Skips the zero bytes up to the next 32-bit boundary of the resource, or up to its end.
void SkipVersionPadding(ByteReader& reader);

// Writes the node and its children; the writer's offsets must count from the start of the
// resource. Throws std::length_error for a node of more than 65535 bytes.
void WriteVersionNode(ByteWriter& out, const VersionNode& node);

}  // namespace vx::formats
