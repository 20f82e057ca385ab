// A layout as a self-contained SVG drawing: the pages side by side, their frames and
// columns as boxes, each line as its text in a monospace font or as a bar of its length,
// coloured by paragraph (sixteen colours, so that near paragraphs differ) and numbered in a
// gutter wherever a paragraph starts or goes on in a column; a dashed rule under the lines a
// keep option kept in a column, a red rule where a rule was broken; and a legend of the
// paragraphs, the marks and the broken rules, wrapped to the picture's width.
#pragma once

#include <string>
#include <string_view>

#include "composer/Composer.h"

namespace vellix::composer {

struct SvgOptions {
    bool lineText = true;  // false draws each line as a bar, which stays legible for long stories
};

// Text with the characters that XML reserves written as references.
std::string EscapeXml(std::string_view text);

// `layout` is one that Compose made.
std::string RenderLayoutSvg(const Layout& layout, const SvgOptions& options = {});

}  // namespace vellix::composer
