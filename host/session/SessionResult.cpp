/*
 * Lists a result in a fixed order, adding text of its own only before the reason; a refused result
 * gets no reason line, since NothingApplied is false for it.
 */
#include "session/SessionResult.h"

namespace vellix {

std::vector<std::string> ResultLines(const SessionResult& result, std::size_t mostRanges) {
    std::vector<std::string> lines;
    if (!result.done.empty()) lines.push_back(result.done);
    for (std::string& line : ChangeLines(result.changes, mostRanges)) lines.push_back(std::move(line));
    if (result.NothingApplied()) lines.push_back("nothing applied: " + result.reason);
    lines.insert(lines.end(), result.notes.begin(), result.notes.end());
    return lines;
}

}  // namespace vellix
