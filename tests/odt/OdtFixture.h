// Small OpenDocument texts made in memory: a styles.xml and a content.xml around the styles
// and paragraphs a test gives, packed as a producer packs them.
#pragma once

#include <string>
#include <vector>

#include "odt/OdtPackage.h"

namespace odttest {

// Every declaration starts with a space because the string is appended straight after an element's
// name. Both documents declare all the prefixes, so a test may use any of them in its styles or
// body.
inline constexpr const char* kNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:vellix=\"urn:vellix:xmlns:keep-options:1.0\"";

// Named styles (and a default style, page layouts and master pages) around `styles`.
inline std::string StylesXml(const std::string& styles) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles") + kNamespaces +
           ">\n<office:styles>\n" + styles +
           "</office:styles>\n<office:automatic-styles>\n"
           "<style:page-layout style:name=\"Mpm1\"/>\n"
           "<style:page-layout style:name=\"Mpm2\" style:page-usage=\"right\"/>\n"
           "<style:page-layout style:name=\"Mpm3\" style:page-usage=\"left\"/>\n"
           "</office:automatic-styles>\n<office:master-styles>\n"
           "<style:master-page style:name=\"Standard\" style:page-layout-name=\"Mpm1\"/>\n"
           "<style:master-page style:name=\"Right_20_Page\" style:page-layout-name=\"Mpm2\"/>\n"
           "<style:master-page style:name=\"Left_20_Page\" style:page-layout-name=\"Mpm3\"/>\n"
           "</office:master-styles>\n</office:document-styles>\n";
}

inline std::string ContentXml(const std::string& automaticStyles, const std::string& body) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content") + kNamespaces +
           ">\n<office:automatic-styles>\n" + automaticStyles +
           "</office:automatic-styles>\n<office:body>\n<office:text>\n" + body +
           "</office:text>\n</office:body>\n</office:document-content>\n";
}

// The named style "Standard" and, given properties, an automatic style P1 on it.
inline const char* kStandard = "<style:style style:name=\"Standard\" style:family=\"paragraph\"/>\n";

inline std::string AutomaticStyle(const std::string& name, const std::string& parent, const std::string& properties,
                                  const std::string& styleAttributes = "") {
    // The style attributes follow a closing quote directly, so a non-empty value must begin with a
    // space.
    return "<style:style style:name=\"" + name + "\" style:family=\"paragraph\" style:parent-style-name=\"" + parent +
           "\"" + styleAttributes + "><style:paragraph-properties " + properties + "/></style:style>\n";
}

inline std::string Package(const std::string& styles, const std::string& content,
                           std::vector<vellix::odt::PackageEntry> more = {}) {
    // The media type goes to NewPackage on its own and not as an entry. Extra entries are appended
    // and do not replace the two made here.
    std::vector<vellix::odt::PackageEntry> entries = {{"content.xml", content}, {"styles.xml", styles}};
    entries.insert(entries.end(), more.begin(), more.end());
    return vellix::odt::NewPackage(vellix::odt::kTextMimeType, entries);
}

}  // namespace odttest
