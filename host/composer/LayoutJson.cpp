/*
 * Writes the outer JSON object by hand and lets nlohmann dump each item whole. Begin opens the
 * list of breaks, each Take adds its part and End closes the object, so the calls must come in
 * that order and the output parses as JSON once End has run. Breaks go straight to the stream
 * because their key comes first; empty pages, paragraphs and violations arrive mixed in each part,
 * so they wait in spools until End writes them list by list.
 */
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

nlohmann::json BreakJson(const KeepBreak& keepBreak) {
    nlohmann::json causes = nlohmann::json::array();
    for (std::size_t index = 0; index < keepBreak.causes.size(); ++index) {
        nlohmann::json cause = RuleJson(keepBreak.causes[index]);
        // causeStyles runs parallel to causes, one entry for each; an empty one leaves the "style"
        // key out of that cause.
        if (!keepBreak.causeStyles[index].empty()) cause["style"] = keepBreak.causeStyles[index];
        causes.push_back(std::move(cause));
    }
    return nlohmann::json{{"at", PlaceJson(keepBreak.at)}, {"linesMoved", keepBreak.linesMoved}, {"causes", causes}};
}

}  // namespace

// The keys in the order of their names, as a JSON object's dump gives them.
void LayoutJsonWriter::Begin(const Geometry& geometry, std::size_t /*paragraphs*/) {
    fGeometry = geometry;
    fOut << "{\"breaks\":[";
}

void LayoutJsonWriter::Take(LayoutPart& part) {
    // Each part overwrites the count, so End writes the last part's last page, or 1 if no part
    // came.
    fPages = part.lastPage;
    for (const KeepBreak& keepBreak : part.breaks) {
        // The flag outlives the call, so the first break of a later part also gets its comma.
        if (!fNoBreaks) fOut << ',';
        fNoBreaks = false;
        fOut << BreakJson(keepBreak).dump();
    }
    for (const EmptyPage& page : part.emptyPages) {
        fEmptyPages.AppendLine(nlohmann::json{{"page", page.page}, {"paragraph", page.paragraph}}.dump());
    }
    for (const ParagraphPlacement& placement : part.paragraphs) {
        fParagraphs.AppendLine(nlohmann::json{{"index", placement.paragraph},
                                              {"lines", placement.lineCount},
                                              {"first", PlaceJson(placement.first)},
                                              {"last", PlaceJson(placement.last)}}
                                   .dump());
    }
    for (const Violation& violation : part.violations) {
        fViolations.AppendLine(nlohmann::json{
            {"rule", KeepRuleKey(violation.rule)},
            {"paragraph", violation.paragraph},
            {"at", PlaceJson(violation.at)},
            {"message",
             violation.message}}.dump());
    }
}

void LayoutJsonWriter::End() {
    fOut << "],\"emptyPages\":[";
    fEmptyPages.CopyTo(fOut, ",");
    const nlohmann::json geometry = {{"frameColumns", fGeometry.frameColumns},
                                     {"linesPerColumn", fGeometry.linesPerColumn},
                                     {"charactersPerLine", fGeometry.charactersPerLine}};
    fOut << "],\"geometry\":" << geometry.dump() << ",\"pages\":" << fPages << ",\"paragraphs\":[";
    fParagraphs.CopyTo(fOut, ",");
    fOut << "],\"violations\":[";
    fViolations.CopyTo(fOut, ",");
    fOut << "]}";
}

void WriteLayoutJson(std::ostream& out, const Layout& layout) {
    LayoutJsonWriter writer(out);
    GiveLayout(layout, writer);
}

}  // namespace vellix::composer
