/*
 * Writes a layout as JSON in two ways: LayoutJsonWriter streams a whole layout part by part, and
 * AppendPageJson adds a single page to a string. The writer sends breaks straight to the output
 * because their list comes first, and holds the other lists in spools until End writes them after
 * it. Begin, Take and End must run in that order, since each goes on from the brackets left open
 * before it. Both ways share the helpers that build the objects for breaks and violations.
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

// causeStyles runs parallel to causes and must be at least as long; an empty style leaves the key
// out rather than writing an empty string.
nlohmann::json BreakJson(const KeepBreak& keepBreak) {
    nlohmann::json causes = nlohmann::json::array();
    for (std::size_t index = 0; index < keepBreak.causes.size(); ++index) {
        nlohmann::json cause = RuleJson(keepBreak.causes[index]);
        if (!keepBreak.causeStyles[index].empty()) cause["style"] = keepBreak.causeStyles[index];
        causes.push_back(std::move(cause));
    }
    return nlohmann::json{{"at", PlaceJson(keepBreak.at)}, {"linesMoved", keepBreak.linesMoved}, {"causes", causes}};
}

nlohmann::json ViolationJson(const Violation& violation) {
    return {{"rule", KeepRuleKey(violation.rule)},
            {"paragraph", violation.paragraph},
            {"at", PlaceJson(violation.at)},
            {"message", violation.message}};
}

}  // namespace

// The keys in the order of their names, as a JSON object's dump gives them.
void LayoutJsonWriter::Begin(const Geometry& geometry, std::size_t /*paragraphs*/) {
    fGeometry = geometry;
    fOut << "{\"breaks\":[";
}

void LayoutJsonWriter::Take(LayoutPart& part) {
    // Each part overwrites the count, so End writes the last page of the last part.
    fPages = part.lastPage;
    for (const KeepBreak& keepBreak : part.breaks) {
        // The flag outlives the call, so a part's first break still gets a comma when an earlier
        // part already wrote one.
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
        fViolations.AppendLine(ViolationJson(violation).dump());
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

void AppendPageJson(std::string& out, const PageContent& page) {
    out += "{\"page\":" + std::to_string(page.page) + ",\"lines\":[";
    for (std::size_t index = 0; index < page.lines.size(); ++index) {
        const PlacedLine& line = page.lines[index];
        if (index > 0) out += ',';
        out += '[' + std::to_string(line.at.frame) + ',' + std::to_string(line.at.column) + ',' +
               std::to_string(line.at.line) + ',' + std::to_string(line.paragraph) + ',';
        // Only the text goes through the JSON library, which adds the quotes and escapes; the
        // numbers need neither.
        out += nlohmann::json(line.text).dump();
        out += ']';
    }
    nlohmann::json breaks = nlohmann::json::array();
    for (const KeepBreak& keepBreak : page.breaks) breaks.push_back(BreakJson(keepBreak));
    nlohmann::json violations = nlohmann::json::array();
    for (const Violation& violation : page.violations) violations.push_back(ViolationJson(violation));
    out += "],\"breaks\":" + breaks.dump() + ",\"violations\":" + violations.dump() + ",\"empty\":";
    out += page.empty ? nlohmann::json{{"paragraph", page.empty->paragraph}}.dump() : "null";
    out += '}';
}

}  // namespace vellix::composer
