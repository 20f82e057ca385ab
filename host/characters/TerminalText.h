// Text as a terminal may show it. Outside text (a story's, a file's name, a plug-in's
// resources, a command a person typed) can hold control characters that a terminal obeys:
// clear the screen, move the cursor, hide what follows. Each control character (U+0000 to
// U+001F, U+007F, and U+0080 to U+009F) is shown as \xNN (C1 ones as \u00NN), and so is each
// byte that is no part of a UTF-8 character; every other character stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace vellix {

std::string Shown(std::string_view text);
// The same, but the line ends kept: for the program's own messages of several lines.
std::string ShownLines(std::string_view text);

}  // namespace vellix
