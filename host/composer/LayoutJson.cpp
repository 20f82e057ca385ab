#include "composer/LayoutJson.h"

#include <nlohmann/json.hpp>

namespace vellix::composer {
namespace {

nlohmann::json PlaceJson(const Position& at) {
    return {{"page", at.page}, {"frame", at.frame}, {"column", at.column}, {"line", at.line}};
}

nlohmann::json RuleJson(const RuleOfParagraph& rule) {
    return {{"rule", KeepRuleKey(rule.rule)}, {"paragraph", rule.paragraph}};
}

// `"key":[item,item,...]`, each item made and written on its own.
template <typename Items, typename MakeJson>
void WriteList(std::ostream& out, const char* key, const Items& items, MakeJson makeJson) {
    out << '"' << key << "\":[";
    bool first = true;
    for (const auto& item : items) {
        if (!first) out << ',';
        first = false;
        out << makeJson(item).dump();
    }
    out << ']';
}

}  // namespace

void WriteLayoutJson(std::ostream& out, const Layout& layout) {
    // The keys in the order of their names, as a JSON object's dump gives them.
    out << '{';
    WriteList(out, "breaks", layout.breaks, [](const KeepBreak& keepBreak) {
        nlohmann::json causes = nlohmann::json::array();
        for (std::size_t index = 0; index < keepBreak.causes.size(); ++index) {
            nlohmann::json cause = RuleJson(keepBreak.causes[index]);
            if (!keepBreak.causeStyles[index].empty()) cause["style"] = keepBreak.causeStyles[index];
            causes.push_back(std::move(cause));
        }
        return nlohmann::json{
            {"at", PlaceJson(keepBreak.at)}, {"linesMoved", keepBreak.linesMoved}, {"causes", causes}};
    });
    out << ',';
    WriteList(out, "emptyPages", layout.emptyPages, [](const EmptyPage& page) {
        return nlohmann::json{{"page", page.page}, {"paragraph", page.paragraph}};
    });
    const nlohmann::json geometry = {{"frameColumns", layout.geometry.frameColumns},
                                     {"linesPerColumn", layout.geometry.linesPerColumn},
                                     {"charactersPerLine", layout.geometry.charactersPerLine}};
    out << ",\"geometry\":" << geometry.dump() << ",\"pages\":" << layout.pages << ',';
    WriteList(out, "paragraphs", layout.paragraphs, [](const ParagraphPlacement& placement) {
        return nlohmann::json{{"index", placement.paragraph},
                              {"lines", placement.lineCount},
                              {"first", PlaceJson(placement.first)},
                              {"last", PlaceJson(placement.last)}};
    });
    out << ',';
    WriteList(out, "violations", layout.violations, [](const Violation& violation) {
        return nlohmann::json{{"rule", KeepRuleKey(violation.rule)},
                              {"paragraph", violation.paragraph},
                              {"at", PlaceJson(violation.at)},
                              {"message", violation.message}};
    });
    out << '}';
}

}  // namespace vellix::composer
