#include "vx/formats/VersionInfo.h"

#include <cstdio>
#include <limits>

#include "vx/formats/ByteWriter.h"
#include "vxrc/ResourceEncoders.h"

namespace vxrc {

using vx::formats::ByteWriter;

namespace {
using namespace vx::formats;

// A node of the version resource as the format layer describes it.
struct VersionNode {
    std::u16string key;
    std::uint16_t type = kVersionTextNode;
    // Bytes of a binary value; UTF-16 units, terminator included, of a text value.
    std::uint16_t valueLength = 0;
    std::vector<std::uint8_t> value;
    std::vector<VersionNode> children;
};

void WriteUtf16(ByteWriter& out, std::u16string_view text) {
    for (const char16_t unit : text) out.U16(unit);
    out.U16(0);
}

// A node's length ends after its own last byte; a parent's length covers the padding of
// each child, the last one included, as Windows lays out version resources.
void WriteNode(ByteWriter& out, const VersionNode& node, const SourceNode& where) {
    const std::size_t start = out.Size();
    out.U16(0);
    out.U16(node.valueLength);
    out.U16(node.type);
    WriteUtf16(out, node.key);
    out.AlignTo(kVersionNodeAlignment);
    out.Bytes(node.value);
    for (const auto& child : node.children) {
        out.AlignTo(kVersionNodeAlignment);
        WriteNode(out, child, where);
    }
    if (!node.children.empty()) out.AlignTo(kVersionNodeAlignment);
    const std::size_t length = out.Size() - start;
    if (length > std::numeric_limits<std::uint16_t>::max()) where.Fail("the version resource exceeds 65535 bytes");
    out.PatchU16(start, static_cast<std::uint16_t>(length));
}

// Major and minor in the high word, build and revision in the low word.
std::pair<std::uint32_t, std::uint32_t> VersionWords(const SourceNode& version) {
    const auto parts = version.Items(4);
    return {std::uint32_t{parts[0].U16()} << 16 | parts[1].U16(), std::uint32_t{parts[2].U16()} << 16 | parts[3].U16()};
}

std::vector<std::uint8_t> FixedFileInfo(const SourceNode& fields) {
    ByteWriter out;
    out.U32(kFixedFileInfoSignature);
    out.U32(kFixedFileInfoStructVersion);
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

VersionNode TextNode(const SourceNode& key, const SourceNode& text) {
    const std::u16string value = text.Utf16Text();
    if (value.size() >= std::numeric_limits<std::uint16_t>::max()) text.Fail("the text is too long");
    ByteWriter bytes;
    WriteUtf16(bytes, value);
    return {key.Utf16Text(), kVersionTextNode, static_cast<std::uint16_t>(value.size() + 1), bytes.Take(), {}};
}
}  // namespace

void EncodeVersionInfo(const SourceNode& fields, Resource& resource) {
    fields.AllowOnly({"id", "file-version", "product-version", "flags-mask", "flags", "os", "file-type", "file-subtype",
                      "translation", "strings"});
    const SourceNode translation = fields.Field("translation");
    translation.AllowOnly({"language", "code-page"});
    const std::uint16_t language = translation.Field("language").U16();
    const std::uint16_t codePage = translation.Field("code-page").U16();

    char tableKey[9];
    std::snprintf(tableKey, sizeof tableKey, "%04X%04X", language, codePage);
    VersionNode table{std::u16string(tableKey, tableKey + kStringTableKeyLength), kVersionTextNode, 0, {}, {}};
    for (const auto& entry : fields.Field("strings").Entries())
        table.children.push_back(TextNode(entry.keyNode, entry.value));

    ByteWriter translationValue;
    translationValue.U16(language);
    translationValue.U16(codePage);
    const VersionNode translations{std::u16string(kTranslationKey), kVersionBinaryNode, 4, translationValue.Take(), {}};

    auto fixedInfo = FixedFileInfo(fields);
    const auto fixedLength = static_cast<std::uint16_t>(fixedInfo.size());
    const VersionNode root{
        std::u16string(kVersionInfoKey),
        kVersionBinaryNode,
        fixedLength,
        std::move(fixedInfo),
        {VersionNode{std::u16string(kStringFileInfoKey), kVersionTextNode, 0, {}, {std::move(table)}},
         VersionNode{std::u16string(kVarFileInfoKey), kVersionTextNode, 0, {}, {translations}}}};
    ByteWriter out;
    WriteNode(out, root, fields);
    resource.data = out.Take();
}

}  // namespace vxrc
