/*
 * Parses one XML entry, refuses what breaks the limits, and turns namespace and local name into
 * the qualified names the entry itself uses. The constructor notes the root's prefixes in
 * fPrefixes; Name only reads them, while Bound may add a binding to the root and note it, after
 * which Name finds it too. The text is kept beside the tree because error messages count lines in
 * it.
 */
#include "odt/XmlPart.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "odt/OdtPackage.h"

namespace vellix::odt {
namespace {

struct NamespaceInfo {
    std::string_view uri;
    std::string_view prefix;
};

// Indexed by the value of Ns, so the order must follow that enum, from kOffice at 0 to kKeep at 7;
// fPrefixes needs a slot for each row.
constexpr NamespaceInfo kNamespaces[] = {
    {"urn:oasis:names:tc:opendocument:xmlns:office:1.0", "office"},
    {"urn:oasis:names:tc:opendocument:xmlns:style:1.0", "style"},
    {"urn:oasis:names:tc:opendocument:xmlns:text:1.0", "text"},
    {"urn:oasis:names:tc:opendocument:xmlns:table:1.0", "table"},
    {"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0", "fo"},
    {"http://purl.org/dc/elements/1.1/", "dc"},
    {"urn:oasis:names:tc:opendocument:xmlns:meta:1.0", "meta"},
    {"urn:vellix:xmlns:keep-options:1.0", "vellix"},
};

const NamespaceInfo& Info(Ns ns) { return kNamespaces[static_cast<std::size_t>(ns)]; }

// Parsed as it stands, whitespace and all, so that what is written back differs only where
// it was changed.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration |
                                   pugi::parse_doctype | pugi::parse_pi | pugi::parse_comments;

}  // namespace

std::string_view NamespaceUri(Ns ns) { return Info(ns).uri; }
std::string_view UsualPrefix(Ns ns) { return Info(ns).prefix; }

XmlPart::XmlPart(std::string_view bytes, std::string entry, const std::string& fileName)
    : fEntry(std::move(entry)), fFileName(fileName), fText(bytes) {
    const pugi::xml_parse_result parsed = fDocument.load_buffer(fText.data(), fText.size(), kParseOptions);
    if (!parsed) {
        throw PackageError(fFileName + ": " + fEntry + ":" + std::to_string(LineAt(parsed.offset)) +
                           ": not well-formed XML: " + parsed.description());
    }
    // Depth first without recursion, checking the depth before going deeper.
    std::vector<std::pair<pugi::xml_node, std::size_t>> open{{fDocument, 0}};
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // parse_doctype keeps this node in the tree; without that option pugixml would skip
            // the declaration and this test would not see it.
            if (child.type() == pugi::node_doctype) {
                throw PackageError(Where(child) +
                                   ": a document type declaration, which OpenDocument does not use; its entities are "
                                   "not read");
            }
            if (child.type() != pugi::node_element) continue;
            // The document is at depth 0 and the root at 1, so an element at depth 256 passes and
            // one at 257 is refused.
            if (depth + 1 > kMaxXmlDepth) {
                throw PackageError(Where(child) + ": elements nested more than " + std::to_string(kMaxXmlDepth) +
                                   " deep");
            }
            open.emplace_back(child, depth + 1);
        }
    }
    if (!Root()) throw PackageError(fFileName + ": " + fEntry + ": no root element");
    for (const pugi::xml_attribute attribute : Root().attributes()) {
        const std::string_view name = attribute.name();
        // A default namespace, plain xmlns, has no prefix and is passed over. Where two prefixes
        // are bound to one namespace, the first counts.
        if (!name.starts_with("xmlns:")) continue;
        for (std::size_t ns = 0; ns < std::size(kNamespaces); ++ns) {
            if (attribute.value() == kNamespaces[ns].uri && fPrefixes[ns].empty())
                fPrefixes[ns] = std::string(name.substr(6));
        }
    }
}

std::size_t XmlPart::LineAt(std::ptrdiff_t offset) const {
    const std::size_t end = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), fText.size());
    return 1 +
           static_cast<std::size_t>(std::count(fText.begin(), fText.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

std::string XmlPart::Where(pugi::xml_node node) const {
    return fFileName + ": " + fEntry + ":" + std::to_string(LineAt(node.offset_debug()));
}

std::string XmlPart::Name(Ns ns, std::string_view local) const {
    const std::string& prefix = fPrefixes[static_cast<std::size_t>(ns)];
    if (prefix.empty()) return {};
    return prefix + ":" + std::string(local);
}

std::string XmlPart::Bound(Ns ns, std::string_view local) {
    std::string& prefix = fPrefixes[static_cast<std::size_t>(ns)];
    if (prefix.empty()) {
        // The usual prefix, or one made unique by a number where the root binds it otherwise.
        std::string candidate(UsualPrefix(ns));
        // Where the root binds style to some other namespace, the first candidate is refused and
        // style2 is tried next.
        for (int number = 2; Root().attribute(("xmlns:" + candidate).c_str()); ++number) {
            candidate = std::string(UsualPrefix(ns)) + std::to_string(number);
        }
        Root().append_attribute(("xmlns:" + candidate).c_str()) = std::string(NamespaceUri(ns)).c_str();
        prefix = candidate;
    }
    return prefix + ":" + std::string(local);
}

std::string XmlPart::Serialized() const {
    std::ostringstream out;
    // Raw format adds no indentation of its own to the white space kept in the tree. The flag only
    // stops pugixml from adding a default declaration; one that was parsed is a node and is
    // written.
    fDocument.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

}  // namespace vellix::odt
