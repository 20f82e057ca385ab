#include "composer/LayoutJson.h"

namespace vellix::composer {
namespace {

nlohmann::json PlaceJson(const Position& at) {
    return {{"page", at.page}, {"frame", at.frame}, {"column", at.column}, {"line", at.line}};
}

nlohmann::json RuleJson(const RuleOfParagraph& rule) {
    return {{"rule", KeepRuleKey(rule.rule)}, {"paragraph", rule.paragraph}};
}

}  // namespace

nlohmann::json LayoutToJson(const Layout& layout) {
    nlohmann::json paragraphs = nlohmann::json::array();
    for (const ParagraphPlacement& placement : layout.paragraphs) {
        paragraphs.push_back({{"index", placement.paragraph},
                              {"lines", placement.lineCount},
                              {"first", PlaceJson(placement.first)},
                              {"last", PlaceJson(placement.last)}});
    }
    nlohmann::json breaks = nlohmann::json::array();
    for (const KeepBreak& keepBreak : layout.breaks) {
        nlohmann::json causes = nlohmann::json::array();
        for (const RuleOfParagraph& cause : keepBreak.causes) causes.push_back(RuleJson(cause));
        breaks.push_back({{"at", PlaceJson(keepBreak.at)}, {"linesMoved", keepBreak.linesMoved}, {"causes", causes}});
    }
    nlohmann::json emptyPages = nlohmann::json::array();
    for (const EmptyPage& page : layout.emptyPages) {
        emptyPages.push_back({{"page", page.page}, {"paragraph", page.paragraph}});
    }
    nlohmann::json violations = nlohmann::json::array();
    for (const Violation& violation : layout.violations) {
        violations.push_back({{"rule", KeepRuleKey(violation.rule)},
                              {"paragraph", violation.paragraph},
                              {"at", PlaceJson(violation.at)},
                              {"message", violation.message}});
    }
    return {{"geometry",
             {{"frameColumns", layout.geometry.frameColumns},
              {"linesPerColumn", layout.geometry.linesPerColumn},
              {"charactersPerLine", layout.geometry.charactersPerLine}}},
            {"pages", layout.pages},
            {"paragraphs", paragraphs},
            {"breaks", breaks},
            {"emptyPages", emptyPages},
            {"violations", violations}};
}

}  // namespace vellix::composer
