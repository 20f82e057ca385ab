/*
 * Turns a YAML source into a list of Resource values. The document is a sequence of maps with one
 * key, and that key picks an encoder from a table. Type and language numbers come from the symbol
 * table, which must therefore be filled from the headers first. The first error ends the reading
 * with a CompileError, and no partial list is returned.
 */
#include "vxrc/SourceReader.h"

#include <array>
#include <string_view>

#include "vxrc/FileIO.h"
#include "vxrc/ResourceEncoders.h"
#include "vxrc/SourceNode.h"

namespace vxrc {

namespace {
struct ResourceKind {
    std::string_view name;
    std::string_view typeSymbol;
    // ReadSource sets type, language, ID and place before this call; the encoder adds the data and
    // any references.
    void (*encode)(const SourceNode&, Resource&);
};

// A new kind needs a row and a larger array size: too many rows do not compile, while too large a
// size leaves a row with an empty name and no encoder.
constexpr std::array<ResourceKind, 8> kResourceKinds = {{
    {"class-description", "kClassDescriptionResourceType", EncodeClassDescription},
    {"plugin-version", "kPlugInVersionResourceType", EncodePlugInVersion},
    {"dependency", "kDependencyResourceType", EncodeDependency},
    {"version-info", "kVersionInfoResourceType", EncodeVersionInfo},
    {"view", "kViewResourceType", EncodeView},
    {"locale-index", "kLocaleIndexResourceType", EncodeLocaleIndex},
    {"string-table", "kStringTableResourceType", EncodeStringTable},
    {"id-list", "kIDListResourceType", EncodeIDList},
}};

// Every resource of a plug-in carries this language.
constexpr std::string_view kLanguageSymbol = "kResourceLanguageEnglishUS";

const ResourceKind& FindKind(const SourceEntry& entry) {
    for (const auto& kind : kResourceKinds) {
        if (kind.name == entry.key) return kind;
    }
    std::string known;
    for (const auto& kind : kResourceKinds) known += (known.empty() ? "" : ", ") + std::string(kind.name);
    entry.keyNode.Fail("unknown resource kind '" + entry.key + "'; expected one of: " + known);
}

YAML::Node Parse(const std::string& fileName, const std::string& text) {
    try {
        return YAML::Load(text);
    } catch (const YAML::Exception& error) {
        // The library counts from 0, a CompileError from 1. The bare msg is used because what()
        // would repeat the position.
        throw CompileError({fileName, error.mark.line + 1, error.mark.column + 1}, error.msg);
    }
}
}  // namespace

std::vector<Resource> ReadSource(const std::string& fileName, const std::string& text, const SymbolTable& symbols) {
    // The nodes below point to this object, so they must not leave the function.
    const SourceContext context{fileName, &symbols};
    const SourceNode document(Parse(fileName, text), context);
    std::vector<Resource> resources;
    for (const auto& item : document.Items()) {
        const auto entries = item.Entries();
        // Two kinds under one dash would form a single map with two keys; they are refused here
        // rather than one being dropped.
        if (entries.size() != 1) item.Fail("expected one resource, written as '<kind>: { id: ..., ... }'");
        const SourceEntry& entry = entries.front();
        const ResourceKind& kind = FindKind(entry);
        Resource resource;
        resource.type = entry.keyNode.NamedValue(kind.typeSymbol);
        resource.language = entry.keyNode.NamedValue(kLanguageSymbol);
        // Read here whatever the kind is; encoders name "id" in AllowOnly just so that it is not
        // refused as unknown.
        resource.id = entry.value.Field("id").U32();
        resource.where = entry.keyNode.Where();
        kind.encode(entry.value, resource);
        resources.push_back(std::move(resource));
    }
    return resources;
}

// The path as given becomes the file name in error places, and WriteSourceRecord compares a view's
// stored name with it.
std::vector<Resource> ReadSourceFile(const std::filesystem::path& file, const SymbolTable& symbols) {
    return ReadSource(file.string(), ReadTextFile(file), symbols);
}

}  // namespace vxrc
