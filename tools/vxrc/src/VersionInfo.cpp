/*
 * Builds a Windows version resource as a tree of VersionNode values and serialises it at the end
 * with WriteVersionNode. The root carries the fixed file info and has two branches, one with the
 * string table and one with the translation. The table's key and the translation value come from
 * the same two numbers, so they agree. Nodes are made from the leaves up, because a parent takes
 * over its finished children.
 */
#include "vx/formats/VersionInfo.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

#include "vx/formats/ByteWriter.h"
#include "vxrc/ResourceEncoders.h"

namespace vxrc {

using vx::formats::ByteWriter;

namespace {
using namespace vx::formats;

// Major and minor in the high word, build and revision in the low word.
std::pair<std::uint32_t, std::uint32_t> VersionWords(const SourceNode& version) {
    const auto parts = version.Items(4);
    // Version 1, 2, 3, 4 gives 0x00010002 and 0x00030004. The upper part is widened before the
    // shift; as a 16-bit value it would be promoted to a signed int, which 0x8000 shifted by 16
    // does not fit.
    return {std::uint32_t{parts[0].U16()} << 16 | parts[1].U16(), std::uint32_t{parts[2].U16()} << 16 | parts[3].U16()};
}

std::vector<std::uint8_t> FixedFileInfo(const SourceNode& fields) {
    ByteWriter out;
    out.U32(kFixedFileInfoSignature);
    out.U32(kFixedFileInfoStructVersion);
    // Windows reads this structure by position, so the order of the names in both loops is part of
    // the format.
    for (const char* version : {"file-version", "product-version"}) {
        const auto [high, low] = VersionWords(fields.Field(version));
        out.U32(high);
        out.U32(low);
    }
    for (const char* field : {"flags-mask", "flags", "os", "file-type", "file-subtype"}) {
        out.U32(fields.Field(field).U32());
    }
    out.Zeros(kFixedFileInfoDateSize);  // no file date, as in version resources built for Windows
    return out.Take();
}

// A node to write; where it lies is the writer's to know.
VersionNode Node(std::u16string_view key, std::uint16_t type, std::uint16_t valueLength,
                 std::vector<std::uint8_t> value, std::vector<VersionNode> children = {}) {
    // The length is passed apart from the value because its unit depends on the type: UTF-16 units
    // for text, bytes for binary data.
    VersionNode node;
    node.key = key;
    node.type = type;
    node.valueLength = valueLength;
    node.value = std::move(value);
    node.children = std::move(children);
    return node;
}

VersionNode TextNode(const SourceNode& key, const SourceNode& text) {
    const std::u16string value = text.Utf16Text();
    // One unit is kept for the closing zero: 65534 units are the longest text accepted and give a
    // length of 65535.
    if (value.size() >= std::numeric_limits<std::uint16_t>::max()) text.Fail("the text is too long");
    ByteWriter bytes;
    bytes.Utf16(value);
    // The length includes the closing zero, so the text "1.0" has a length of 4.
    return Node(key.Utf16Text(), kVersionTextNode, static_cast<std::uint16_t>(value.size() + 1), bytes.Take());
}
}  // namespace

void EncodeVersionInfo(const SourceNode& fields, Resource& resource) {
    fields.AllowOnly({"id", "file-version", "product-version", "flags-mask", "flags", "os", "file-type", "file-subtype",
                      "translation", "strings"});
    const SourceNode translation = fields.Field("translation");
    translation.AllowOnly({"language", "code-page"});
    const std::uint16_t language = translation.Field("language").U16();
    const std::uint16_t codePage = translation.Field("code-page").U16();

    // Room for eight hex digits and the closing zero: language 1033 and code page 1200 give
    // 040904B0.
    char tableKey[9];
    std::snprintf(tableKey, sizeof tableKey, "%04X%04X", language, codePage);
    VersionNode table = Node(std::u16string(tableKey, tableKey + kStringTableKeyLength), kVersionTextNode, 0, {});
    for (const auto& entry : fields.Field("strings").Entries())
        table.children.push_back(TextNode(entry.keyNode, entry.value));

    ByteWriter translationValue;
    translationValue.U16(language);
    translationValue.U16(codePage);
    // The 4 is in bytes, for the two 16-bit numbers.
    VersionNode translations = Node(kTranslationKey, kVersionBinaryNode, 4, translationValue.Take());

    auto fixedInfo = FixedFileInfo(fields);
    // Taken before the vector is moved into the root. Arguments are evaluated in no fixed order,
    // so a size() among them could see a vector already emptied.
    const auto fixedLength = static_cast<std::uint16_t>(fixedInfo.size());
    std::vector<VersionNode> children;
    children.push_back(Node(kStringFileInfoKey, kVersionTextNode, 0, {}, {std::move(table)}));
    children.push_back(Node(kVarFileInfoKey, kVersionTextNode, 0, {}, {std::move(translations)}));
    const VersionNode root =
        Node(kVersionInfoKey, kVersionBinaryNode, fixedLength, std::move(fixedInfo), std::move(children));
    ByteWriter out;
    // Turns the writer's length_error into a CompileError, which carries the place of the resource
    // in the source.
    try {
        WriteVersionNode(out, root);
    } catch (const std::length_error&) {
        fields.Fail("the version resource exceeds 65535 bytes");
    }
    resource.data = out.Take();
}

}  // namespace vxrc
