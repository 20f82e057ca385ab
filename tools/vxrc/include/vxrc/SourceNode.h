// A node of a YAML resource source, with typed accessors that fail with a CompileError at the
// node's file, line and column.
#pragma once

#include <yaml-cpp/yaml.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vxrc/CompileError.h"
#include "vxrc/SymbolTable.h"

namespace vxrc {

struct SourceContext {
    std::string fileName;
    const SymbolTable* symbols;
};

struct SourceEntry;

class SourceNode {
public:
    // The whole document; the context must outlive every node taken from it.
    SourceNode(const YAML::Node& document, const SourceContext& context);

    SourceLocation Where() const;
    [[noreturn]] void Fail(const std::string& message) const;
    const std::string& FileName() const { return fContext->fileName; }

    // Map entries in written order, so that order carries meaning; a key written twice is an error.
    std::vector<SourceEntry> Entries() const;
    SourceNode Field(std::string_view key) const;
    std::optional<SourceNode> OptionalField(std::string_view key) const;
    // Fails at the first key not in the list.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    std::vector<SourceNode> Items() const;
    // Fails unless the sequence holds exactly that many items.
    std::vector<SourceNode> Items(std::size_t count) const;

    // A symbol of the ID headers or a literal, checked against the field's width.
    std::uint16_t U16() const;
    std::uint32_t U32() const;
    std::int16_t I16() const;
    std::int32_t I32() const;
    double Real() const;
    // A symbol that the compiler itself needs here, such as the tag of a block.
    std::uint32_t NamedValue(std::string_view symbol) const;

    std::string Utf8Text() const;
    std::vector<std::uint8_t> Cp1252Text() const;
    std::u16string Utf16Text() const;

private:
    SourceNode(YAML::Node node, YAML::Mark fallback, const SourceContext* context);
    SourceNode Child(const YAML::Node& node) const;
    void Expect(YAML::NodeType::value type, std::string_view expected) const;
    const std::string& Scalar(std::string_view expected) const;
    std::int64_t Integer(std::int64_t lowest, std::int64_t highest, std::string_view width) const;

    YAML::Node fNode;
    YAML::Mark fMark;
    const SourceContext* fContext;
};

struct SourceEntry {
    std::string key;
    SourceNode keyNode;
    SourceNode value;
};

}  // namespace vxrc
