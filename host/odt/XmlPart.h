// One XML entry of a package (content.xml, styles.xml, meta.xml) parsed by pugixml within
// limits: no document type declaration (so no entity is ever declared, let alone expanded,
// and nothing outside the package is fetched) and elements nested at most kMaxXmlDepth
// deep. Errors name the file, the entry and the line. OpenDocument's namespaces are found by
// the prefixes the entry's root element binds.
#pragma once

#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace vellix::odt {

inline constexpr std::size_t kMaxXmlDepth = 256;

enum class Ns { kOffice, kStyle, kText, kTable, kFo, kDc, kMeta, kKeep };

// The namespace's name, and the prefix OpenDocument's producers give it.
std::string_view NamespaceUri(Ns ns);
std::string_view UsualPrefix(Ns ns);

class XmlPart {
public:
    // Throws PackageError.
    XmlPart(std::string_view bytes, std::string entry, const std::string& fileName);

    pugi::xml_node Root() const { return fDocument.document_element(); }
    // "FILE: ENTRY:LINE", for messages about the node.
    std::string Where(pugi::xml_node node) const;
    const std::string& Entry() const { return fEntry; }

    // The qualified name of `local` in the namespace, by the prefix the root binds to it;
    // empty when the root binds none.
    std::string Name(Ns ns, std::string_view local) const;
    // As Name, binding the namespace on the root first when it is not bound.
    std::string Bound(Ns ns, std::string_view local);

    std::string Serialized() const;

private:
    std::size_t LineAt(std::ptrdiff_t offset) const;

    pugi::xml_document fDocument;
    std::string fEntry;
    std::string fFileName;
    std::string fText;  // as parsed, for the lines of nodes
    std::string fPrefixes[8];
};

}  // namespace vellix::odt
