// The styles that a story file's paragraphs follow and its styles are based on, named in
// the file: each name must be the name of one style of the story, and the chains of bases
// must hold no loop and no more than kMaxStyleChain styles (text/StyleChains.h). Both story
// readers check them once the whole story is read, as the styles may come after the
// paragraphs: while it is read, a name stands for a code of its own, and at the end every
// code becomes that of the style of the name.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/StoryContents.h"

namespace vellix {

struct StyleReferenceFault {
    enum class Where { kStyleName, kParagraphStyle, kStyleBase } where;
    std::size_t index;  // of the style whose own name, or the paragraph or style whose reference, is at fault
    std::string message;
};

class StyleReferences {
public:
    // The code that stands for the style of that name until Resolve.
    KeepColumns::StyleCode CodeOf(std::string_view name);
    // Style `style` of the story has the name.
    void Named(KeepColumns::Row style, std::string_view name);
    // Turns the codes of the paragraphs' styles and of the styles' bases into the codes of the
    // styles named, or answers the first fault: a style named as an earlier one, then
    // paragraphs, then styles' bases, each in the order of the file, then a loop, then a chain
    // too long. In time linear in the paragraphs and styles.
    std::optional<StyleReferenceFault> Resolve(StoryContents& contents) const;

private:
    struct Name {
        std::string_view text;   // the key of fCodes
        KeepColumns::Row style;  // the style of the name, when there is one
        bool named = false;
    };

    // Found by a view of the name, which makes no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };

    std::unordered_map<std::string, KeepColumns::StyleCode, NameHash, std::equal_to<>> fCodes;
    std::vector<Name> fNames;                   // by code - 1
    std::optional<KeepColumns::Row> fRepeated;  // the first style named as an earlier one
};

}  // namespace vellix
