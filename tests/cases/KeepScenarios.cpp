/*
 * Turns the text of a scenario file into scenarios with their starting paragraphs and steps.
 * ReadScenarios goes line by line, cuts each line into words and lets the first word decide what
 * the rest must be. A Reader made for each line converts words to numbers and settings, and puts
 * the file name and line into the error it throws. Order carries the structure: a step belongs to
 * the last scenario begun, an answer to the last step. The first bad line ends the reading with an
 * exception.
 */
#include "cases/KeepScenarios.h"

#include <charconv>

namespace tablecases {
namespace {

// The start values run from 0 (anywhere) to 5 (next even page).
constexpr std::int32_t kLastStart = 5;

// The words are views into `line`, so the text behind it must outlive them. Only spaces separate
// words; a tab stays part of its word. Runs of spaces and spaces at either end give no empty
// words: "  ok " gives just "ok", and a blank line gives none.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        const std::size_t end = line.find(' ', at);
        if (at < line.size()) words.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
        at = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

class Reader {
public:
    // Keeps a reference to the file name, which must outlive the reader.
    Reader(const std::string& fileName, int line) : fFileName(fileName), fLine(line) {}

    [[noreturn]] void Fail(const std::string& expected) const {
        throw ScenarioError(fFileName + ":" + std::to_string(fLine) + ": " + expected);
    }
    std::int32_t Number(std::string_view word) const {
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // from_chars stops at the first character that does not fit, so the end must be checked as
        // well: "4x" would otherwise pass as 4. An empty word, a leading "+" and a value too large
        // for 32 bits fail too, while a leading "-" is accepted.
        if (error != std::errc() || end != word.data() + word.size())
            Fail("a number, not \"" + std::string(word) + "\"");
        return value;
    }
    KeepSettings Settings(const std::vector<std::string_view>& words, std::size_t first) const {
        // `first` is the index of the first setting: 1 after "paragraph", 2 after "expect" and its
        // paragraph number, so exactly 7 or 8 words pass. Checking the count first keeps the loop
        // within `words`.
        if (words.size() != first + 6) Fail("six settings: with-next together all-lines first last start");
        KeepSettings settings{};
        for (std::size_t i = 0; i < 6; ++i) settings[i] = Number(words[first + i]);
        if (settings[1] < 0 || settings[1] > 1 || settings[2] < 0 || settings[2] > 1) {
            Fail("0 or 1 for together and all-lines");
        }
        if (settings[5] < 0 || settings[5] > kLastStart) Fail("a start value from 0 to 5");
        return settings;
    }

private:
    const std::string& fFileName;
    int fLine;
};

}  // namespace

std::vector<Scenario> ReadScenarios(std::string_view text, const std::string& fileName) {
    std::vector<Scenario> scenarios;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a further newline `end` is npos and the line is all that remains. A newline at
        // the very end of the text starts no extra line.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const Reader reader(fileName, number);
        // An answer is taken as it stands, "#" and all.
        if (const std::size_t mark = line.find_first_not_of(' '); mark != std::string_view::npos && line[mark] == '>') {
            if (scenarios.empty() || scenarios.back().steps.empty() ||
                scenarios.back().steps.back().kind == ScenarioStep::Kind::kExpect) {
                reader.Fail("an answer \"> ...\" after the step it answers");
            }
            std::string_view answer = line.substr(mark + 1);
            // Drops a single space after ">"; further ones belong to the answer. A bare ">" adds
            // one empty line, which differs from having no answer.
            if (answer.starts_with(' ')) answer.remove_prefix(1);
            scenarios.back().steps.back().answer.emplace_back(answer);
            continue;
        }
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        const std::string_view command = words[0];
        if (command == "scenario") {
            if (words.size() < 2) reader.Fail("a name after \"scenario\"");
            const std::size_t start = line.find(words[1]);
            scenarios.push_back({std::string(line.substr(start)), number, {}, {}});
            continue;
        }
        if (scenarios.empty()) reader.Fail("\"scenario NAME\" before the first step");
        // Looked up again for each line, because adding a scenario can move the earlier ones in
        // memory.
        Scenario& scenario = scenarios.back();
        ScenarioStep step;
        step.line = number;
        // `count` includes the command word itself, so "open panel" counts 2.
        auto want = [&](std::size_t count, const char* form) {
            if (words.size() != count) reader.Fail(std::string("\"") + form + "\"");
        };
        if (command == "paragraph") {
            scenario.paragraphs.push_back(reader.Settings(words, 1));
            // A paragraph sets up the scenario and is not a step, so it must not reach the
            // push_back below.
            continue;
        } else if (command == "select") {
            want(2, "select FIRST-LAST");
            step.kind = ScenarioStep::Kind::kSelect;
            step.text = words[1];
            // "2-4" gives 2 and 4. Without a dash the whole word is the first number and also the
            // last, so "3" means 3 to 3. "-3" and "2-" leave an empty word on one side, which
            // Number refuses.
            const std::size_t dash = words[1].find('-');
            step.number = reader.Number(words[1].substr(0, dash));
            step.last = dash == std::string_view::npos ? step.number : reader.Number(words[1].substr(dash + 1));
            if (step.number < 1 || step.last < step.number) reader.Fail("paragraphs FIRST-LAST from 1");
        } else if (command == "open") {
            want(2, "open panel|dialog");
            if (words[1] != "panel" && words[1] != "dialog") reader.Fail("\"open panel\" or \"open dialog\"");
            step.kind = words[1] == "panel" ? ScenarioStep::Kind::kOpenPanel : ScenarioStep::Kind::kOpenDialog;
        } else if (command == "type") {
            want(3, "type CONTROL TEXT");
            step.kind = ScenarioStep::Kind::kType;
            step.control = words[1];
            step.text = words[2];
        } else if (command == "click") {
            want(2, "click CONTROL");
            step.kind = ScenarioStep::Kind::kClick;
            step.control = words[1];
        } else if (command == "pick") {
            want(3, "pick CONTROL ENTRY");
            step.kind = ScenarioStep::Kind::kPick;
            step.control = words[1];
            step.number = reader.Number(words[2]);
        } else if (command == "ok" || command == "cancel") {
            want(1, command == "ok" ? "ok" : "cancel");
            step.kind = command == "ok" ? ScenarioStep::Kind::kOk : ScenarioStep::Kind::kCancel;
        } else if (command == "expect") {
            step.kind = ScenarioStep::Kind::kExpect;
            // Needed before words[1] is read; Settings checks the full count only afterwards.
            if (words.size() < 2) reader.Fail("expect PARAGRAPH SETTINGS");
            step.number = reader.Number(words[1]);
            step.settings = reader.Settings(words, 2);
        } else {
            reader.Fail("a step: paragraph, select, open, type, click, pick, ok, cancel or expect; not \"" +
                        std::string(command) + "\"");
        }
        // The step goes in before its answer is known: the ">" lines that follow append to the
        // last step stored.
        scenario.steps.push_back(step);
    }
    return scenarios;
}

}  // namespace tablecases
