// Monospace line breaking. Every character (Unicode code point) takes one cell. Words
// wrap at spaces: the spaces between two words on a line stay as typed, the spaces where a
// line breaks are dropped, and so are those at the start and end of the text. A word longer
// than a line starts a line of its own and is cut after every full line. Bytes that are not
// UTF-8 become U+FFFD, control characters become spaces, so every line is valid UTF-8 that
// prints as it counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vellix::composer {

// At least one line: empty text sets one empty line. Throws std::invalid_argument when
// `charactersPerLine` is below 1.
std::vector<std::string> BreakIntoLines(std::string_view text, int charactersPerLine);
// The same lines as views, into `text` where it is printable ASCII and else into `clean`, which
// is given the text made valid; `lines` is emptied first. Both keep their room for the next
// text, so that breaking a story costs no memory a line.
void BreakIntoLines(std::string_view text, int charactersPerLine, std::string& clean,
                    std::vector<std::string_view>& lines);

// For valid UTF-8, as every broken line is.
std::size_t CountCharacters(std::string_view text);
// The text, or its first characters and "…" in `count` characters (at least 1) when it is longer.
std::string ShortenTo(std::string_view text, std::size_t count);

}  // namespace vellix::composer
