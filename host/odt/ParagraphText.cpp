/*
 * Finds the paragraphs in the body of an OpenDocument text, reads one as plain text, and writes
 * plain text into one. Reading and writing follow the same white-space rule: a run of white space
 * in the XML counts as one space and none counts at the start, so further spaces, tabs and line
 * breaks stand as elements. Element names come from the XmlPart, because a document chooses its
 * own namespace prefixes.
 */
#include "odt/ParagraphText.h"

#include <algorithm>
#include <array>

#include "odt/OdtPackage.h"

namespace vellix::odt {
namespace {

// The four characters XML counts as white space; a no-break space is text.
bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// A child of a missing node is a missing node in pugixml, so checking `text` also covers a missing
// body.
pugi::xml_node BodyText(const XmlPart& content) {
    const pugi::xml_node body = content.Root().child(content.Name(Ns::kOffice, "body").c_str());
    const pugi::xml_node text = body.child(content.Name(Ns::kOffice, "text").c_str());
    if (content.Name(Ns::kOffice, "body").empty() || !text) {
        throw PackageError(content.Where(content.Root()) + ": no office:body with office:text, as a text document has");
    }
    return text;
}

// Headings count as paragraphs. Only the containers listed are entered: what stands in any other
// element is passed over, and so is a paragraph inside another paragraph, such as one in a frame.
// A paragraph, a list with one item and a heading give three nodes, in that order.
std::vector<pugi::xml_node> BodyParagraphs(const XmlPart& content) {
    std::vector<std::string> containers;
    for (const char* local :
         {"section", "list", "list-item", "list-header", "table-of-content", "index-body", "illustration-index",
          "table-index", "object-index", "user-index", "alphabetical-index", "bibliography"}) {
        containers.push_back(content.Name(Ns::kText, local));
    }
    for (const char* local :
         {"table", "table-header-rows", "table-rows", "table-row-group", "table-row", "table-cell"}) {
        containers.push_back(content.Name(Ns::kTable, local));
    }
    const std::string paragraph = content.Name(Ns::kText, "p");
    const std::string heading = content.Name(Ns::kText, "h");
    std::vector<pugi::xml_node> paragraphs;
    // In document order without recursion: the next sibling waits under the children.
    std::vector<pugi::xml_node> pending{BodyText(content).first_child()};
    while (!pending.empty()) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        if (!node) continue;
        // Pushed before the children, so that they are taken off first and document order holds.
        pending.push_back(node.next_sibling());
        if (node.type() != pugi::node_element) continue;
        const std::string_view name = node.name();
        // An empty name means the text namespace has none here, and then no element can be a
        // paragraph.
        if (!paragraph.empty() && (name == paragraph || name == heading)) {
            paragraphs.push_back(node);
        } else if (std::find(containers.begin(), containers.end(), name) != containers.end()) {
            pending.push_back(node.first_child());
        }
    }
    return paragraphs;
}

// White space is collapsed across the whole paragraph, not node by node: "a " followed by a span
// holding " b" gives "a b". Spaces from text:s are added as counted, so "  a", a text:s of 2 and
// "b" give "a  b".
std::string ParagraphText(const XmlPart& content, pugi::xml_node paragraph) {
    const std::string space = content.Name(Ns::kText, "s");
    const std::string tab = content.Name(Ns::kText, "tab");
    const std::string lineBreak = content.Name(Ns::kText, "line-break");
    const std::string note = content.Name(Ns::kText, "note");
    const std::string textPrefix = content.Name(Ns::kText, "");
    std::string text;
    bool afterSpace = true;  // leading white space is no text
    std::vector<pugi::xml_node> pending{paragraph.first_child()};
    while (!pending.empty()) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        if (!node) continue;
        pending.push_back(node.next_sibling());
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            for (const char* c = node.value(); *c; ++c) {
                if (!IsXmlSpace(*c)) {
                    text += *c;
                    afterSpace = false;
                } else if (!afterSpace) {
                    text += ' ';
                    afterSpace = true;
                }
            }
            continue;
        }
        if (node.type() != pugi::node_element) continue;
        const std::string_view name = node.name();
        if (name == space) {
            // A missing count means one space, and so does 0 or less. The upper bound of 65536
            // keeps a short attribute from demanding a huge string.
            text.append(std::clamp(node.attribute(content.Name(Ns::kText, "c").c_str()).as_int(1), 1, 1 << 16), ' ');
        } else if (name == tab) {
            text += '\t';
        } else if (name == lineBreak) {
            text += '\n';
        } else if (name != note && !textPrefix.empty() && name.starts_with(textPrefix)) {
            // Spans, links and fields hold text of the paragraph; elements of other
            // namespaces (frames, annotations) and notes do not.
            pending.push_back(node.first_child());
            continue;
        } else {
            continue;
        }
        // Reached only after a space, tab or line-break element; one white-space character
        // following it is text again.
        afterSpace = false;
    }
    return text;
}

// Appends to the paragraph and clears nothing already in it. "a  b" becomes the text "a ", one
// text:s and the text "b". On false the nodes appended so far remain, so the caller must not use
// the paragraph as it is.
bool WriteParagraphText(XmlPart& content, pugi::xml_node paragraph, std::string_view text) {
    std::string run;
    auto flush = [&] {
        if (!run.empty()) paragraph.append_child(pugi::node_pcdata).set_value(run.c_str());
        run.clear();
    };
    // Starts true because a reader drops white space at the start; a leading space therefore
    // becomes a text:s.
    bool afterSpace = true;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == ' ' && afterSpace) {
            std::size_t count = 1;
            while (at + count < text.size() && text[at + count] == ' ') ++count;
            flush();
            pugi::xml_node spaces = paragraph.append_child(content.Bound(Ns::kText, "s").c_str());
            if (count > 1) spaces.append_attribute(content.Bound(Ns::kText, "c").c_str()) = count;
            // Stops on the last space of the run; the loop's own step goes past it.
            at += count - 1;
            afterSpace = false;
            continue;
        }
        if (c == '\t' || c == '\n') {
            flush();
            paragraph.append_child(content.Bound(Ns::kText, c == '\t' ? "tab" : "line-break").c_str());
            afterSpace = false;
            continue;
        }
        // Control characters other than tab and newline are refused. The cast matters where char
        // is signed: the bytes of a UTF-8 letter such as "é" would be negative and refused too.
        if (static_cast<unsigned char>(c) < 0x20) return false;
        run += c;
        afterSpace = c == ' ';
    }
    flush();
    return true;
}

}  // namespace vellix::odt
