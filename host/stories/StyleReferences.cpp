/*
 * Turns style names into the numeric codes that the columns store, even where a name is used
 * before its style is read. CodeOf numbers names in the order they first appear, Named records
 * which style row bears a name, and Resolve, once everything is read, replaces these provisional
 * codes with style row + 1 or reports the first fault it finds. In both numberings 0 means no
 * style.
 */
#include "stories/StyleReferences.h"

#include <algorithm>

#include "text/StyleChains.h"

namespace vellix {
namespace {
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string NoStyleNamed(std::string_view name) {
    return "there is no style named " + Quoted(name) + " in the story's \"styles\"";
}
}  // namespace

KeepColumns::StyleCode StyleReferences::CodeOf(std::string_view name) {
    if (const auto found = fCodes.find(name); found != fCodes.end()) return found->second;
    const auto code = static_cast<KeepColumns::StyleCode>(fNames.size() + 1);
    // Room first, so that the name and its entry are added together or not at all.
    if (fNames.size() == fNames.capacity()) fNames.reserve(std::max<std::size_t>(16, 2 * fNames.size()));
    const auto added = fCodes.emplace(std::string(name), code).first;
    fNames.push_back(Name{added->first, 0, false});
    return code;
}

void StyleReferences::Named(KeepColumns::Row style, std::string_view name) {
    Name& entry = fNames[CodeOf(name) - 1];
    if (entry.named) {
        // The first style keeps the name, and only the first repeat is remembered, for Resolve to
        // report.
        if (!fRepeated) fRepeated = style;
        return;
    }
    entry.style = style;
    entry.named = true;
}

std::optional<StyleReferenceFault> StyleReferences::Resolve(StoryContents& contents) const {
    if (fRepeated) {
        const std::string& name = contents.StyleName(*fRepeated);
        // With styles Body, Note, Body, the repeat is row 2 and the message says the name is style
        // 1's already, counting from 1.
        return StyleReferenceFault{StyleReferenceFault::Where::kStyleName, *fRepeated,
                                   "the name " + Quoted(name) + " is style " +
                                       std::to_string(fNames[fCodes.find(name)->second - 1].style + 1) + "'s already"};
    }
    // A code for a name that no style has, or the code of the style of the name.
    const auto resolve = [&](KeepColumns& columns,
                             StyleReferenceFault::Where where) -> std::optional<StyleReferenceFault> {
        const std::span<const KeepColumns::StyleCode> codes = columns.Styles();
        for (KeepColumns::Row row = 0; row < codes.size(); ++row) {
            if (codes[row] == 0) continue;
            const Name& name = fNames[codes[row] - 1];
            if (!name.named) return StyleReferenceFault{where, row, NoStyleNamed(name.text)};
            // If "Note" was met first its code is 1; if it is the style in row 1, the code becomes
            // 2. Run this once per contents, since a second run would take final codes for
            // provisional ones. A fault further on leaves the earlier rows already rewritten.
            columns.SetStyle(row, name.style + 1);
        }
        return std::nullopt;
    };
    if (auto fault = resolve(contents.ParagraphColumns(), StyleReferenceFault::Where::kParagraphStyle)) return fault;
    if (auto fault = resolve(contents.StyleColumns(), StyleReferenceFault::Where::kStyleBase)) return fault;
    // The chain check comes last because it follows codes from style to style, which works only
    // once they stand for style rows.
    const std::optional<StyleChainFault> chain = FindStyleChainFault(contents.StyleColumns().Styles());
    if (!chain) return std::nullopt;
    const std::string& name = contents.StyleName(static_cast<KeepColumns::Row>(chain->style));
    return StyleReferenceFault{StyleReferenceFault::Where::kStyleBase, chain->style,
                               chain->kind == StyleChainFault::Kind::kLoop
                                   ? "the style " + Quoted(name) + " is based, through \"basedOn\", on itself"
                                   : "the style " + Quoted(name) +
                                         " is based, through \"basedOn\", on a chain of more than " +
                                         std::to_string(kMaxStyleChain) + " styles"};
}

}  // namespace vellix
