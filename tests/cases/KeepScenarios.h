// Scenarios of a person's edits in the Keep Options panel and dialog, read from one file
// (keep-scenarios.txt) that the Linux build and the Windows-layout runner both take through
// the shared session (ScenarioSession.h): both must answer each step as the file says and
// end with the settings it expects.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tablecases {

// The keep settings of a paragraph, in the file's order: keep with next, keep lines
// together (0 or 1), all lines (0 or 1), first, last, and the start value (0 to 5).
using KeepSettings = std::array<std::int32_t, 6>;

struct ScenarioStep {
    enum class Kind { kSelect, kOpenPanel, kOpenDialog, kType, kClick, kPick, kOk, kCancel, kExpect };
    Kind kind = Kind::kExpect;
    int line = 0;
    std::string control;      // type, click, pick
    std::string text;         // type: what is typed; select: "2-4"
    std::int32_t number = 0;  // pick: the entry from 1; select and expect: the (first) paragraph from 1
    std::int32_t last = 0;    // select: the last paragraph from 1
    KeepSettings settings{};  // expect
    // What the session answers, one line each: what it did, changed or noted, or
    // "refused: " and why. Every step but an expectation has one, empty for no lines.
    std::vector<std::string> answer;
};

struct Scenario {
    std::string name;
    int line;
    std::vector<KeepSettings> paragraphs;
    std::vector<ScenarioStep> steps;
};

class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ScenarioError "FILE:LINE: what was expected".
std::vector<Scenario> ReadScenarios(std::string_view text, const std::string& fileName);

}  // namespace tablecases
