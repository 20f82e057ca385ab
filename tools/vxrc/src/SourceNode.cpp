/*
 * Wraps a YAML node with its place in the source, so that encoders can ask for typed values and
 * get a CompileError with file, line and column when the source does not fit. Map lookups go
 * through Entries, which rejects repeated keys; integers go through Integer, which resolves
 * symbols and checks the range; texts go through DecodeUtf8. Children inherit the place and the
 * context of their parent.
 */
#include "vxrc/SourceNode.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "vxrc/Literals.h"
#include "vxrc/TextEncoding.h"

namespace vxrc {

namespace {
std::string Describe(const YAML::Node& node) {
    switch (node.Type()) {
        case YAML::NodeType::Scalar:
            return "'" + node.Scalar() + "'";
        case YAML::NodeType::Sequence:
            return "a sequence";
        case YAML::NodeType::Map:
            return "a map";
        default:
            return "nothing";
    }
}

std::string CodePointName(char32_t character) {
    // Two characters, at most eight hex digits and the closing zero need 11 bytes, so the name is
    // not cut off.
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}
}  // namespace

SourceNode::SourceNode(const YAML::Node& document, const SourceContext& context)
    : SourceNode(document, YAML::Mark(), &context) {}

SourceNode::SourceNode(YAML::Node node, YAML::Mark fallback, const SourceContext* context)
    : fNode(std::move(node)), fMark(fallback), fContext(context) {
    // An empty value has no place of its own; it is reported where its key or parent stands.
    if (!fNode.IsNull() && !fNode.Mark().is_null()) fMark = fNode.Mark();
}

SourceNode SourceNode::Child(const YAML::Node& node) const { return SourceNode(node, fMark, fContext); }

SourceLocation SourceNode::Where() const { return {fContext->fileName, fMark.line + 1, fMark.column + 1}; }

// Callers rely on the throw: Field, for one, dereferences its optional right after this without a
// second test.
void SourceNode::Fail(const std::string& message) const { throw CompileError(Where(), message); }

void SourceNode::Expect(YAML::NodeType::value type, std::string_view expected) const {
    if (fNode.Type() != type) Fail("expected " + std::string(expected) + ", found " + Describe(fNode));
}

// Returns the pairs in source order; WriteWidget depends on that for the order of its blocks.
std::vector<SourceEntry> SourceNode::Entries() const {
    Expect(YAML::NodeType::Map, "a map");
    std::vector<SourceEntry> entries;
    for (const auto& pair : fNode) {
        const SourceNode key = Child(pair.first);
        const std::string& name = key.Scalar("a key");
        // Searches the keys collected so far, so the second of two equal keys is reported together
        // with the place of the first.
        const auto earlier =
            std::find_if(entries.begin(), entries.end(), [&](const SourceEntry& e) { return e.key == name; });
        if (earlier != entries.end()) {
            key.Fail("key '" + name + "' is written twice; first at " + earlier->keyNode.Where().ToString());
        }
        // The value falls back to the mark of its key, not of the map, so a field left empty is
        // reported on its own line.
        entries.push_back({name, key, SourceNode(pair.second, key.fMark, fContext)});
    }
    return entries;
}

// Goes through Entries, so a repeated key fails the lookup even when another key was asked for. A
// key with an empty value counts as present; reading a number from it then fails in Expect with
// "found nothing".
std::optional<SourceNode> SourceNode::OptionalField(std::string_view key) const {
    for (auto& entry : Entries()) {
        if (entry.key == key) return entry.value;
    }
    return std::nullopt;
}

SourceNode SourceNode::Field(std::string_view key) const {
    auto value = OptionalField(key);
    if (!value) Fail("missing field '" + std::string(key) + "'");
    return *value;
}

// Reports the first unknown key at its own place. It does not require the listed keys to exist;
// Field does that when they are read.
void SourceNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& entry : Entries()) {
        if (std::find(keys.begin(), keys.end(), entry.key) == keys.end()) {
            std::string allowed;
            for (const auto key : keys) allowed += (allowed.empty() ? "" : ", ") + std::string(key);
            entry.keyNode.Fail("unknown field '" + entry.key + "'; expected one of: " + allowed);
        }
    }
}

std::vector<SourceNode> SourceNode::Items() const {
    Expect(YAML::NodeType::Sequence, "a sequence");
    std::vector<SourceNode> items;
    for (const auto& item : fNode) items.push_back(Child(item));
    return items;
}

std::vector<SourceNode> SourceNode::Items(std::size_t count) const {
    // Checked before Items() does the same, so that the message for a value of the wrong type
    // names the count.
    Expect(YAML::NodeType::Sequence, "a sequence of " + std::to_string(count));
    auto items = Items();
    if (items.size() != count) {
        Fail("expected " + std::to_string(count) + " items, found " + std::to_string(items.size()));
    }
    return items;
}

// Quotes are gone by this point: a quoted 12 and a plain 12 give the same text, and both can be
// read as a number.
const std::string& SourceNode::Scalar(std::string_view expected) const {
    Expect(YAML::NodeType::Scalar, expected);
    return fNode.Scalar();
}

// The symbol's name comes from the calling code, not from the source text, so the failure is
// placed at the node on whose behalf it was looked up.
std::uint32_t SourceNode::NamedValue(std::string_view symbol) const {
    const auto value = fContext->symbols->Find(symbol);
    if (!value) Fail("symbol " + std::string(symbol) + " is not defined by the ID headers");
    return *value;
}

// Tries the text as a symbol, then as a literal. The value stays in 64 bits until the range is
// checked, so that the signed and unsigned 32-bit ranges both fit: U16 on 65536 fails here instead
// of wrapping to 0. Symbols pass the same check, so one with the value 40000 is refused by I16.
std::int64_t SourceNode::Integer(std::int64_t lowest, std::int64_t highest, std::string_view width) const {
    const std::string& text = Scalar("a number or a symbol");
    std::int64_t value = 0;
    if (IsIdentifier(text)) {
        const auto symbol = fContext->symbols->Find(text);
        if (!symbol) Fail("unknown symbol '" + text + "'");
        value = *symbol;
    } else if (const auto literal = ParseIntegerLiteral(text)) {
        value = *literal;
    } else {
        Fail("expected a number or a symbol, found '" + text + "'");
    }
    if (value < lowest || value > highest) Fail("'" + text + "' does not fit in " + std::string(width));
    return value;
}

std::uint16_t SourceNode::U16() const {
    return static_cast<std::uint16_t>(Integer(0, std::numeric_limits<std::uint16_t>::max(), "16 bits unsigned"));
}

std::uint32_t SourceNode::U32() const {
    return static_cast<std::uint32_t>(Integer(0, std::numeric_limits<std::uint32_t>::max(), "32 bits unsigned"));
}

std::int16_t SourceNode::I16() const {
    return static_cast<std::int16_t>(
        Integer(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), "16 bits signed"));
}

std::int32_t SourceNode::I32() const {
    return static_cast<std::int32_t>(
        Integer(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "32 bits signed"));
}

double SourceNode::Real() const {
    const std::string& text = Scalar("a number");
    // An identifier is looked up as a symbol before a real literal is tried. Its 32 bits fit a
    // double exactly.
    if (IsIdentifier(text)) return static_cast<double>(U32());
    const auto value = ParseRealLiteral(text);
    if (!value) Fail("expected a number, found '" + text + "'");
    return *value;
}

std::string SourceNode::Utf8Text() const {
    const std::string& text = Scalar("a text");
    // Decoding serves as a check here; the text is returned in its original UTF-8 bytes.
    if (!DecodeUtf8(text)) Fail("the text is not valid UTF-8");
    return text;
}

// Goes from UTF-8 through code points to one byte per character: C3 A9 in the source becomes E9.
// The first character without a byte in the code page fails the whole text.
std::vector<std::uint8_t> SourceNode::Cp1252Text() const {
    const std::string& text = Scalar("a text");
    const auto characters = DecodeUtf8(text);
    if (!characters) Fail("the text is not valid UTF-8");
    std::vector<std::uint8_t> bytes;
    for (const char32_t character : *characters) {
        const auto byte = Cp1252Byte(character);
        if (!byte) Fail("character " + CodePointName(character) + " of '" + text + "' is not in code page 1252");
        bytes.push_back(*byte);
    }
    return bytes;
}

// The result can be longer than the number of characters, as one above U+FFFF takes two units.
std::u16string SourceNode::Utf16Text() const {
    const std::string& text = Scalar("a text");
    const auto characters = DecodeUtf8(text);
    if (!characters) Fail("the text is not valid UTF-8");
    return ToUtf16(*characters);
}

}  // namespace vxrc
