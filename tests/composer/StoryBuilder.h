// Paragraphs of a given number of full lines, with keep options set in one expression, and
// readable failure output for places and rules.
#pragma once

#include <ostream>
#include <string>

#include "composer/Composer.h"

namespace vellix::composer {

inline void PrintTo(const Position& at, std::ostream* out) {
    *out << "p" << at.page << " f" << at.frame << " c" << at.column << " l" << at.line;
}
inline void PrintTo(const RuleOfParagraph& rule, std::ostream* out) {
    *out << KeepRuleKey(rule.rule) << " of " << rule.paragraph;
}

}  // namespace vellix::composer

namespace vellix::composer::test {

// Every test story is set in lines of this many characters.
inline constexpr int kTestWidth = 10;

class P {
public:
    explicit P(int lines) {
        for (int line = 0; line < lines; ++line) fParagraph.text += std::string(kTestWidth, 'x') + " ";
    }
    P& Next(int lines) {
        fParagraph.keepWithNext = lines;
        return *this;
    }
    P& Together() {
        fParagraph.keepTogether = true;
        return *this;
    }
    P& StartEnd(int first, int last) {
        fParagraph.keepTogether = true;
        fParagraph.keepAllLines = false;
        fParagraph.keepFirst = first;
        fParagraph.keepLast = last;
        return *this;
    }
    P& Start(StartParagraph start) {
        fParagraph.start = start;
        return *this;
    }
    operator Paragraph() const { return fParagraph; }

private:
    Paragraph fParagraph;
};

}  // namespace vellix::composer::test
