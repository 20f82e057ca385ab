// A new OpenDocument text for a story: its paragraphs, its styles with their parents and no
// keep attributes, written out and then opened, so that the one writer of keep settings
// (OpenDocumentText::Saved) writes the story's settings into it.
#include <set>
#include <sstream>

#include "odt/FlatStory.h"
#include "odt/OdtPackage.h"
#include "odt/OpenDocumentText.h"
#include "odt/ParagraphText.h"
#include "odt/XmlPart.h"

namespace vellix {
namespace {

using odt::Ns;

// Goes into office:version on the roots of content, styles and meta and into manifest:version, so
// the parts and the manifest agree.
constexpr std::string_view kVersion = "1.3";

// A style name as OpenDocument's producers make it from the name a person gives: an XML name
// whose other characters are written as _xx_ in hexadecimal ("Text body" is "Text_20_body").
std::string StyleNameFor(std::string_view shown) {
    // Works byte by byte: bytes from 0x80 up pass through, so UTF-8 letters stay whole. A digit,
    // '-' or '.' may follow but not begin an XML name, so "1st" becomes "_31_st". An underscore is
    // kept as it is, so two names can meet: "a b" and "a_20_b" both give "a_20_b", which
    // NewOpenDocumentText tells apart.
    std::string name;
    for (const char character : shown) {
        const auto c = static_cast<unsigned char>(character);
        const bool starts = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        const bool follows = (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (starts || (follows && !name.empty())) {
            name += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            name += '_';
            // The high four bits come first, then the low four: a colon, 0x3a, becomes "_3a_".
            name += kHex[c >> 4];
            name += kHex[c & 15];
            name += '_';
        }
    }
    // An empty name would be no XML name, so it becomes a lone underscore.
    return name.empty() ? "_" : name;
}

// pugixml keeps a qualified name as plain text and resolves no namespaces. The prefix written here
// means something only if Root was given that namespace for the same document.
pugi::xml_node Element(pugi::xml_node parent, Ns ns, std::string_view local) {
    return parent.append_child((std::string(odt::UsualPrefix(ns)) + ":" + std::string(local)).c_str());
}

void Attribute(pugi::xml_node node, Ns ns, std::string_view local, const std::string& value) {
    node.append_attribute((std::string(odt::UsualPrefix(ns)) + ":" + std::string(local)).c_str()) = value.c_str();
}

// The list must hold every namespace whose prefix the caller writes below the root, and kOffice
// too, since the root element itself carries that prefix.
pugi::xml_node Root(pugi::xml_document& document, std::string_view local, std::initializer_list<Ns> namespaces) {
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = Element(document, Ns::kOffice, local);
    for (const Ns ns : namespaces) {
        root.append_attribute(("xmlns:" + std::string(odt::UsualPrefix(ns))).c_str()) =
            std::string(odt::NamespaceUri(ns)).c_str();
    }
    Attribute(root, Ns::kOffice, "version", std::string(kVersion));
    return root;
}

// The declaration Root or Manifest appended is a node of the tree and is written like the others;
// format_no_declaration merely keeps pugixml from adding a default one. The raw format puts no
// line breaks or indentation between elements.
std::string Text(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

// Builds its root by hand instead of through Root, as its attributes carry the manifest prefix and
// it has no office:version. The parts listed must match those NewOpenDocumentText packs.
std::string Manifest() {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("manifest:manifest");
    root.append_attribute("xmlns:manifest") = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
    root.append_attribute("manifest:version") = std::string(kVersion).c_str();
    auto entry = [&](const char* path, const char* type) {
        pugi::xml_node file = root.append_child("manifest:file-entry");
        file.append_attribute("manifest:full-path") = path;
        // The entry "/" stands for the package as a whole, so it takes the version and the text
        // document's media type. The string_view makes this a comparison of characters, not of
        // pointers.
        if (path == std::string_view("/")) file.append_attribute("manifest:version") = std::string(kVersion).c_str();
        file.append_attribute("manifest:media-type") = type;
    };
    entry("/", std::string(odt::kTextMimeType).c_str());
    for (const char* part : {"content.xml", "styles.xml", "meta.xml"}) entry(part, "text/xml");
    return Text(document);
}

// names runs parallel to story.styles: names[i] is the encoded name of styles[i]. Content uses the
// same list, so references from paragraphs meet the styles defined here.
std::string Styles(const odt::FlatStory& story, const std::vector<std::string>& names) {
    pugi::xml_document document;
    pugi::xml_node root = Root(document, "document-styles", {Ns::kOffice, Ns::kStyle, Ns::kText, Ns::kFo});
    pugi::xml_node styles = Element(root, Ns::kOffice, "styles");
    for (std::size_t index = 0; index < story.styles.size(); ++index) {
        const odt::FlatStyle& data = story.styles[index];
        pugi::xml_node style = Element(styles, Ns::kStyle, "style");
        Attribute(style, Ns::kStyle, "name", names[index]);
        // "Text body" is written as the name Text_20_body with its display name beside it; a name
        // that encoding left alone needs no second form.
        if (names[index] != data.name) Attribute(style, Ns::kStyle, "display-name", data.name);
        Attribute(style, Ns::kStyle, "family", "paragraph");
        if (data.basedOn) {
            for (std::size_t base = 0; base < story.styles.size(); ++base) {
                // basedOn holds a name as shown, while the attribute needs the encoded one, so the
                // parent is looked up by the first and written by the second. A parent that is not
                // among the styles leaves the attribute out.
                if (story.styles[base].name == *data.basedOn)
                    Attribute(style, Ns::kStyle, "parent-style-name", names[base]);
            }
        }
    }
    // A page layout for every page, one for right and one for left pages, and their master
    // pages, as the office suites have them.
    pugi::xml_node automatic = Element(root, Ns::kOffice, "automatic-styles");
    pugi::xml_node masters = Element(root, Ns::kOffice, "master-styles");
    // A null leaves its attribute out: without page-usage a layout serves both left and right
    // pages. The master names are already encoded, as next-style-name refers to the name and not
    // to the display name. Right and left pages name each other as next, so they alternate.
    const struct {
        const char* layout;
        const char* usage;
        const char* master;
        const char* shown;
        const char* next;
    } pages[] = {{"Mpm1", nullptr, "Standard", nullptr, nullptr},
                 {"Mpm2", "right", "Right_20_Page", "Right Page", "Left_20_Page"},
                 {"Mpm3", "left", "Left_20_Page", "Left Page", "Right_20_Page"}};
    // Layouts and masters go under different parents, so one pass fills both, and a master finds
    // its layout by the shared layout name.
    for (const auto& page : pages) {
        pugi::xml_node layout = Element(automatic, Ns::kStyle, "page-layout");
        Attribute(layout, Ns::kStyle, "name", page.layout);
        if (page.usage) Attribute(layout, Ns::kStyle, "page-usage", page.usage);
        pugi::xml_node master = Element(masters, Ns::kStyle, "master-page");
        Attribute(master, Ns::kStyle, "name", page.master);
        if (page.shown) Attribute(master, Ns::kStyle, "display-name", page.shown);
        Attribute(master, Ns::kStyle, "page-layout-name", page.layout);
        if (page.next) Attribute(master, Ns::kStyle, "next-style-name", page.next);
    }
    return Text(document);
}

std::string Content(const odt::FlatStory& story, const std::vector<std::string>& names) {
    pugi::xml_document document;
    pugi::xml_node root = Root(document, "document-content", {Ns::kOffice, Ns::kStyle, Ns::kText, Ns::kFo});
    // Stays empty, but OpenDocument's order of elements puts it ahead of the body.
    Element(root, Ns::kOffice, "automatic-styles");
    Element(Element(root, Ns::kOffice, "body"), Ns::kOffice, "text");
    // The empty frame is written out and parsed again because WriteParagraphText works on an
    // XmlPart, not on a bare pugixml document.
    const std::string xml = Text(document);
    odt::XmlPart part(xml, "content.xml", "the new document");
    pugi::xml_node body = odt::BodyText(part);
    for (std::size_t index = 0; index < story.paragraphs.size(); ++index) {
        const odt::FlatParagraph& data = story.paragraphs[index];
        pugi::xml_node paragraph = body.append_child("text:p");
        if (data.style) {
            // As with parents in Styles, the shown name is matched and the encoded one written. A
            // paragraph whose style is not found stays without a style name.
            for (std::size_t style = 0; style < story.styles.size(); ++style) {
                if (story.styles[style].name == *data.style)
                    paragraph.append_attribute("text:style-name") = names[style].c_str();
            }
        }
        if (!odt::WriteParagraphText(part, paragraph, data.text)) {
            // Counted from one, so the first paragraph is "paragraph 1". The exception ends the
            // whole build, and no package is made.
            throw odt::PackageError("paragraph " + std::to_string(index + 1) +
                                    ": a control character, which OpenDocument text cannot hold");
        }
    }
    return part.Serialized();
}

std::string Meta(const StoryHead& story) {
    pugi::xml_document document;
    pugi::xml_node root = Root(document, "document-meta", {Ns::kOffice, Ns::kMeta, Ns::kDc});
    pugi::xml_node title = Element(Element(root, Ns::kOffice, "meta"), Ns::kDc, "title");
    // The name goes in as character data, so pugixml escapes an ampersand or angle bracket in it
    // when saving.
    title.append_child(pugi::node_pcdata).set_value(story.name.c_str());
    return Text(document);
}

}  // namespace

// Flattens once and settles the style names before building the parts, since Content and Styles
// must use identical names in identical order.
std::string NewOpenDocumentText(const StoryHead& head, const StoryContents& contents) {
    const odt::FlatStory story = odt::Flatten(contents);
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (const odt::FlatStyle& style : story.styles) {
        std::string name = StyleNameFor(style.name);
        const std::string base = name;
        // Counts from the unsuffixed base, so a third clash gets "_3" and not "_2_3". With "a b"
        // first and "a_20_b" second, the second becomes "a_20_b_2". Candidates are checked against
        // taken too, so a suffix cannot collide with an earlier style.
        for (int number = 2; taken.contains(name); ++number) name = base + "_" + std::to_string(number);
        taken.insert(name);
        names.push_back(std::move(name));
    }
    const std::string bytes = odt::NewPackage(odt::kTextMimeType, {{"content.xml", Content(story, names)},
                                                                   {"styles.xml", Styles(story, names)},
                                                                   {"meta.xml", Meta(head)},
                                                                   {"META-INF/manifest.xml", Manifest()}});
    OpenDocumentText blank(bytes, head.name + ".odt");
    return blank.Saved(head, contents);
}

}  // namespace vellix
