// The paragraphs of an OpenDocument text's body as a story holds them: every text:p and
// text:h in document order, also those in lists, sections, tables and index bodies, with
// their text flattened; notes, annotations and frames anchored in a paragraph are left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "odt/XmlPart.h"

namespace vellix::odt {

// The body's office:text; throws PackageError when content.xml has none.
pugi::xml_node BodyText(const XmlPart& content);
std::vector<pugi::xml_node> BodyParagraphs(const XmlPart& content);

// The text as a reader sees it: runs of white space as one space (none at the start),
// text:s as its spaces, text:tab as a tab and text:line-break as a line break.
std::string ParagraphText(const XmlPart& content, pugi::xml_node paragraph);

// Writes `text` into the empty paragraph so that ParagraphText reads it back; false when it
// holds a control character that XML cannot hold.
bool WriteParagraphText(XmlPart& content, pugi::xml_node paragraph, std::string_view text);

}  // namespace vellix::odt
