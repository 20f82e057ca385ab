/*
 * Builds a text listing of a plug-in library's resources and copies out the raw bytes of a single
 * one. DumpResources walks the store's entries in order, looks up a table row by type number and
 * lets that row's function parse the entry and write indented lines. Views take a path of their
 * own, because parsing one also needs the class parents gathered from the whole store. Each entry
 * is decoded into its own buffer, so a ResourceError costs the listing that entry's details and
 * nothing else.
 */
#include "resources/ResourceDump.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "resources/DumpFormat.h"
#include "resources/Hex.h"
#include "resources/IDList.h"
#include "resources/LocaleIndex.h"
#include "resources/Records.h"
#include "resources/ResourceCheck.h"
#include "resources/StringTable.h"
#include "resources/ViewDump.h"
#include "resources/ViewTree.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {
namespace {

using Dumper = void (*)(std::ostream&, const ResourceEntry&, const std::string& fileName, const NameLookup&);

// Strings and translations come out in the order the parser stored them, with nothing sorted or
// merged.
void DumpVersionInfo(std::ostream& out, const ResourceEntry& entry, const std::string& fileName, const NameLookup&) {
    const VersionInfo info = ParseVersionInfo(entry, fileName);
    const auto version = [](const std::uint16_t(&parts)[4]) {
        return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
               std::to_string(parts[3]);
    };
    out << "  file version " << version(info.fileVersion) << ", product version " << version(info.productVersion)
        << "\n  flags mask " << Hex(info.flagsMask) << ", flags " << Hex(info.flags) << ", OS " << Hex(info.os)
        << ", file type " << info.fileType << ", subtype " << info.fileSubtype << '\n';
    // The key stays empty when the resource has no string table, and then there are no strings to
    // list either, since ReadStringFileInfo sets the key before it adds any.
    if (!info.stringTableKey.empty()) out << "  string table " << info.stringTableKey << '\n';
    for (const auto& string : info.strings) out << "    " << string.key << " = " << Quoted(string.value) << '\n';
    for (const auto& [language, codePage] : info.translations) {
        out << "  translation: language " << Hex(language) << ", code page " << codePage << '\n';
    }
}

// The IdKind passed with an ID tells the lookup whether the number is a class, an interface or an
// implementation, so it has to match the field being printed.
void DumpClassDescription(std::ostream& out, const ResourceEntry& entry, const std::string& fileName,
                          const NameLookup& names) {
    const ClassDescription description = ParseClassDescription(entry, fileName);
    // The parentheses around the conditionals are needed: << binds tighter than ?:, so without
    // them the stream would take the result of the test and not the text.
    out << "  name " << (description.name.empty() ? std::string("none") : Quoted(description.name)) << '\n'
        << "  class " << Named(names, IdKind::Class, description.classID) << '\n'
        << "  parent "
        << (description.parent == 0 ? std::string("none") : Named(names, IdKind::Class, description.parent)) << '\n';
    for (const ClassBinding& binding : description.bindings) {
        out << "  " << Named(names, IdKind::Interface, binding.iid) << " -> "
            << Named(names, IdKind::Implementation, binding.implementation) << '\n';
    }
}

void DumpDependency(std::ostream& out, const ResourceEntry& entry, const std::string& fileName, const NameLookup&) {
    const DependencyRecord record = ParseDependency(entry, fileName);
    // The cast hands Hex the ID as an unsigned 32-bit number, so one with its top bit set shows as
    // a bit pattern and not as a negative value.
    out << "  requires plug-in " << Hex(static_cast<std::uint32_t>(record.plugInID)) << " " << Quoted(record.name)
        << ", version " << record.majorVersion << "." << record.minorVersion << '\n';
}

void DumpPlugInVersion(std::ostream& out, const ResourceEntry& entry, const std::string& fileName, const NameLookup&) {
    const PlugInVersionRecord record = ParsePlugInVersion(entry, fileName);
    out << "  plug-in " << Hex(static_cast<std::uint32_t>(record.plugInID)) << " " << Quoted(record.name)
        << ", version " << record.majorVersion << "." << record.minorVersion << ", second version "
        << record.secondMajor << "." << record.secondMinor << "\n  leading value " << record.leading << ", zero value "
        << record.zeroValue << ", build value " << record.buildValue << '\n';
}

// The extra parameter keeps this function from fitting the Dumper type, which is why DumpResources
// calls it directly. Depth 1 indents the root widget by two spaces, in line with what the other
// dumpers write.
void DumpView(std::ostream& out, const ResourceEntry& entry, const std::string& fileName, const NameLookup& names,
              const ClassParents& parents) {
    const WidgetNode root = ParseView(entry, fileName, parents);
    // The resource is described again here because DumpWidgetTree decodes the blocks' bytes itself
    // and needs a name for its own error messages.
    DumpWidgetTree(out, root, DescribeResource(fileName, entry.type, entry.id), names, 1);
}

void DumpLocaleIndex(std::ostream& out, const ResourceEntry& entry, const std::string& fileName, const NameLookup&) {
    const LocaleIndex index = ParseLocaleIndex(entry, fileName);
    out << "  indexes type " << index.indexedType << ", " << index.entries.size() << " entries\n";
    for (const LocaleIndexEntry& indexEntry : index.entries) {
        out << "    locale " << indexEntry.locale << " -> " << indexEntry.resourceID << '\n';
    }
}

void DumpStringTable(std::ostream& out, const ResourceEntry& entry, const std::string& fileName, const NameLookup&) {
    const StringTable table = ParseStringTable(entry, fileName);
    out << "  locale " << table.locale << ", second header value " << table.secondHeaderValue << ", "
        << table.pairs.size() << " pairs\n";
    for (const StringPair& pair : table.pairs) {
        out << "    " << Quoted(pair.key.ToUTF8()) << " -> " << Quoted(pair.translation.ToUTF8()) << '\n';
    }
}

void DumpIDList(std::ostream& out, const ResourceEntry& entry, const std::string& fileName, const NameLookup&) {
    const std::vector<std::uint32_t> ids = ParseIDList(entry, fileName);
    out << "  " << ids.size() << " IDs";
    // The first ID follows a colon and later ones a comma. An empty list skips the loop and leaves
    // "0 IDs" with no colon.
    for (std::size_t i = 0; i < ids.size(); ++i) out << (i == 0 ? ": " : ", ") << Hex(ids[i]);
    out << '\n';
}

// Sixteen bytes a line: offset, bytes, and the printable ones as text.
void DumpHex(std::ostream& out, const ResourceEntry& entry, const std::string&, const NameLookup&) {
    // An entry of 40 bytes gives lines at offsets 0, 16 and 32, the last with 8 bytes. An empty
    // entry gives no lines.
    for (std::size_t offset = 0; offset < entry.data.size(); offset += 16) {
        // The count is cut to what is left because subspan must not be asked for more than the
        // span holds.
        const auto line = entry.data.subspan(offset, std::min<std::size_t>(16, entry.data.size() - offset));
        std::string text;
        // 0x20 to 0x7E are the printable ASCII characters. Anything else becomes a dot, so control
        // characters and bytes above 0x7E can't upset the line.
        for (const std::uint8_t byte : line) text += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
        std::string bytes = HexBytes(line);
        // Sixteen bytes of two digits with 15 separators take 47 characters. Padding a shorter
        // last line to that width keeps its text column under the others.
        bytes.resize(16 * 3 - 1, ' ');
        out << "  " << Hex(offset) << "  " << bytes << "  " << text << '\n';
    }
}

// One row of the table: the type number to match, the label for the heading line and the function
// that decodes it. A null function means that DumpResources handles the type itself.
struct TypeDump {
    std::uint32_t type;
    const char* name;
    Dumper dump;
};

// A type without a row here still appears in the listing, as a hex dump. A row with a null
// function needs its own branch in DumpResources, since calling through a null pointer is
// undefined.
const TypeDump kTypeDumps[] = {
    {kVersionInfoResourceType, "version information", DumpVersionInfo},
    {kClassDescriptionResourceType, "class description", DumpClassDescription},
    {kDependencyResourceType, "dependency", DumpDependency},
    {kPlugInVersionResourceType, "plug-in version", DumpPlugInVersion},
    {kViewResourceType, "view", nullptr},  // needs the file's classes: see DumpResources
    {kLocaleIndexResourceType, "locale index", DumpLocaleIndex},
    {kStringTableResourceType, "string table", DumpStringTable},
    {kIDListResourceType, "ID list", DumpIDList},
};
// The 0 is a filler that is not compared with anything: TypeDumpFor returns this row when its
// search of the table finds no match.
const TypeDump kUnknownType = {0, "unknown type", DumpHex};

// The result refers to a constant at namespace scope, so it stays valid and callers need no null
// check.
const TypeDump& TypeDumpFor(std::uint32_t type) {
    const auto found = std::find_if(std::begin(kTypeDumps), std::end(kTypeDumps),
                                    [&](const TypeDump& dump) { return dump.type == type; });
    return found == std::end(kTypeDumps) ? kUnknownType : *found;
}

}  // namespace

std::string DumpResources(const ResourceStore& store, const NameLookup& names) {
    // Gathered once before the loop, so a view can rely on a class described by an entry that
    // comes later in the list.
    const std::map<ClassID, ClassID> parentsInFile = ParentsInFile(store);
    const ClassParents parents = ParentLookup(parentsInFile);
    std::ostringstream out;
    out << "Resources of " << store.FileName() << ": " << store.Entries().size() << '\n';
    for (const ResourceEntry& entry : store.Entries()) {
        const TypeDump& typeDump = TypeDumpFor(entry.type);
        // Written straight to the listing before decoding starts, so a resource that fails still
        // has a heading above its error.
        out << "type " << entry.type << " ID " << entry.id << " language " << Hex(entry.language) << ", "
            << entry.data.size() << " bytes: " << typeDump.name << '\n';
        // Decoded into a buffer first, so that a resource that fails shows only its error.
        std::ostringstream decoded;
        // Just ResourceError is handled here. Another kind of exception leaves the function and
        // the listing built so far is lost.
        try {
            // This test has to come before the call through the table, because the view row has no
            // function.
            if (entry.type == kViewResourceType) {
                DumpView(decoded, entry, store.FileName(), names, parents);
            } else {
                typeDump.dump(decoded, entry, store.FileName(), names);
            }
            // Reached when the dumper has returned normally. If it throws, the half-written text
            // in the buffer is dropped.
            out << decoded.str();
        } catch (const ResourceError& error) {
            out << "  error: " << error.what() << '\n';
        }
    }
    return out.str();
}

// The lookup goes through Find, so a resource that exists just in a language other than 0x0409 is
// reported as missing.
std::vector<std::uint8_t> RawResource(const ResourceStore& store, std::uint32_t type, std::uint32_t id) {
    const ResourceEntry* entry = store.Find(type, id);
    if (entry == nullptr) {
        throw ResourceError("no resource type " + std::to_string(type) + " ID " + std::to_string(id) + " in " +
                            store.FileName());
    }
    // The span's iterators can't convert to bytes, so the braces select the vector's range
    // constructor, which copies the data.
    return {entry->data.begin(), entry->data.end()};
}

}  // namespace vellix
