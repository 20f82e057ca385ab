/*
 * Fills in a paragraph's unset keep values and checks a story's style names and references. The
 * check first maps each style name to its index, then looks up paragraph styles and bases in that
 * map, and last follows the bases as indexes to find loops. Each stage relies on the one before
 * and returns at the first fault.
 */
#include "stories/StyleReferences.h"

#include <unordered_map>
#include <vector>

namespace vellix {

void CompleteParagraph(ParagraphData& paragraph, const KeepValues& defaults) {
    // What a styled paragraph leaves out must stay empty here, or the default would hide the
    // style's value.
    if (paragraph.style) return;
    for (std::size_t place = 0; place < kKeepSettingCount; ++place) {
        if (!paragraph.keep[place]) paragraph.keep[place] = defaults[place];
    }
}

std::optional<StyleReferenceFault> FindStyleReferenceFault(const StoryData& story) {
    // The keys are views into the story's own names, so the story must stay unchanged while the
    // map is in use.
    std::unordered_map<std::string_view, std::size_t> styles;
    for (std::size_t index = 0; index < story.styles.size(); ++index) {
        const auto [first, isNew] = styles.emplace(story.styles[index].name, index);
        if (!isNew) {
            // The index is the later style's, while the message counts from one: if indexes 1 and
            // 4 share a name, the fault is at 4 and names style 2.
            return StyleReferenceFault{StyleReferenceFault::Where::kStyleName, index,
                                       "the name \"" + story.styles[index].name + "\" is style " +
                                           std::to_string(first->second + 1) + "'s already"};
        }
    }
    auto unknown = [&](const std::string& name) {
        return "there is no style named \"" + name + "\" in the story's \"styles\"";
    };
    for (std::size_t index = 0; index < story.paragraphs.size(); ++index) {
        const std::optional<std::string>& style = story.paragraphs[index].style;
        if (style && !styles.contains(*style)) {
            return StyleReferenceFault{StyleReferenceFault::Where::kParagraphStyle, index, unknown(*style)};
        }
    }
    // No style can have this index, so it safely marks the end of a chain.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> bases(story.styles.size(), kNone);
    for (std::size_t index = 0; index < story.styles.size(); ++index) {
        const std::optional<std::string>& base = story.styles[index].basedOn;
        if (!base) continue;
        const auto found = styles.find(*base);
        if (found == styles.end()) {
            return StyleReferenceFault{StyleReferenceFault::Where::kStyleBase, index, unknown(*base)};
        }
        bases[index] = found->second;
    }
    // A chain longer than the styles has come back to a style it passed.
    for (std::size_t index = 0; index < story.styles.size(); ++index) {
        std::size_t along = bases[index];
        // The step limit ends walks that enter a loop without index in it. With bases 0 to 1, 1 to
        // 2 and 2 to 1, the walk from 0 stops after three steps without a fault, and the walk from
        // 1 returns to 1 and reports it.
        for (std::size_t steps = 0; along != kNone && along != index && steps < bases.size(); ++steps) {
            along = bases[along];
        }
        if (along == index) {
            return StyleReferenceFault{
                StyleReferenceFault::Where::kStyleBase, index,
                "the style \"" + story.styles[index].name + "\" is based, through \"basedOn\", on itself"};
        }
    }
    return std::nullopt;
}

}  // namespace vellix
