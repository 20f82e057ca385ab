/*
 * Plays a scenario against a live session and gathers the differences as text. RunScenario writes
 * the starting story to a file, opens one session on it and sends the steps through Take in order,
 * so each step acts on the state left by those before it. Answers are compared as lines of text,
 * while expectations read the paragraphs' attributes directly from the session's document. A
 * difference does not stop the run, and an empty result means that everything matched.
 */
#include "cases/ScenarioSession.h"

#include "io/FileReplacement.h"
#include "session/KeepSession.h"
#include "stories/KeepSettings.h"

namespace tablecases {
namespace {

using Kind = ScenarioStep::Kind;

// Quotes each line so that its limits show: two lines a and b become "a" | "b". One empty line
// shows as "", no lines as the word nothing.
std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "\"" : " | \"") + line + "\"";
    return joined.empty() ? "nothing" : joined;
}

// The lines a console shows for the result, or why it was refused.
std::vector<std::string> Answer(const vellix::SessionResult& result) {
    if (result.refused) return {"refused: " + result.reason};
    return vellix::ResultLines(result);
}

vellix::SessionResult Take(vellix::KeepSession& session, const ScenarioStep& step) {
    switch (step.kind) {
        case Kind::kSelect:
            return session.Select(step.text);
        case Kind::kOpenPanel:
            return session.Open(vellix::ViewKind::kPanel);
        case Kind::kOpenDialog:
            return session.Open(vellix::ViewKind::kDialog);
        case Kind::kType:
            return session.Type(step.control, step.text);
        case Kind::kClick:
            return session.Click(step.control);
        case Kind::kPick:
            // The session takes the entry as text, so the number read from the file is turned back
            // into digits.
            return session.Pick(step.control, std::to_string(step.number));
        case Kind::kOk:
        case Kind::kCancel:
            return session.Finish(step.kind == Kind::kOk);
        case Kind::kExpect:
            // RunScenario sends expectations to CheckParagraph, so they do not come here.
            break;
    }
    return {};
}

void CheckParagraph(vellix::KeepSession& session, const ScenarioStep& step, std::vector<std::string>& faults) {
    const std::string at = "line " + std::to_string(step.line) + ": ";
    // The file counts paragraphs from 1, the story from 0.
    vellix::Paragraph* paragraph = session.CurrentDocument().GetStory().GetParagraph(step.number - 1);
    if (!paragraph) {
        faults.push_back(at + "no paragraph " + std::to_string(step.number));
        return;
    }
    // Settings are matched by position alone: the order of KeepSettingTable must be that of the
    // numbers in the file, and it may have no more than the six that KeepSettings holds.
    for (std::size_t i = 0; i < vellix::kKeepSettingCount; ++i) {
        const vellix::KeepSettingInfo& info = vellix::KeepSettingTable()[i];
        const std::optional<std::int32_t> held = paragraph->GetAttribute(info.attributeClass);
        // An empty optional differs from every number, so an unset attribute is a fault even where
        // 0 is expected.
        if (held != step.settings[i]) {
            faults.push_back(at + "paragraph " + std::to_string(step.number) + " holds " + std::string(info.key) + " " +
                             (held ? std::to_string(*held) : "unset") + ", expected " +
                             std::to_string(step.settings[i]));
        }
    }
}

}  // namespace

std::string ScenarioStory(const Scenario& scenario) {
    std::string story = R"({"name": "Scenario", "paragraphs": [)";
    for (std::size_t i = 0; i < scenario.paragraphs.size(); ++i) {
        story += (i ? ", " : "") + std::string(R"({"text": "Paragraph )") + std::to_string(i + 1) + "\"";
        for (std::size_t setting = 0; setting < vellix::kKeepSettingCount; ++setting) {
            const vellix::KeepSettingInfo& info = vellix::KeepSettingTable()[setting];
            const std::int32_t value = scenario.paragraphs[i][setting];
            story += ", \"" + std::string(info.key) + "\": ";
            // The same kind of number is written in three forms: a line count of 2 as 2, a boolean
            // of 1 as true, and a start value as its quoted name.
            switch (info.kind) {
                case vellix::SettingKind::kLines:
                    story += std::to_string(value);
                    break;
                case vellix::SettingKind::kBoolean:
                    story += value ? "true" : "false";
                    break;
                case vellix::SettingKind::kStartPosition:
                    story += "\"" + std::string(vellix::StartPositionName(value)) + "\"";
                    break;
            }
        }
        story += "}";
    }
    return story + "]}";
}

std::vector<std::string> RunScenario(const Scenario& scenario, const vellix::FilePath& plugInFolder,
                                     const vellix::FilePath& storyFile) {
    // The story must be on disk before the session is opened on it below.
    vellix::ReplaceFileContents(storyFile, ScenarioStory(scenario));
    vellix::SessionOptions options;
    options.plugInFolder = plugInFolder;
    options.storyFile = storyFile;
    std::vector<std::string> faults;
    vellix::KeepSession session(options);
    for (const ScenarioStep& step : scenario.steps) {
        if (step.kind == Kind::kExpect) {
            CheckParagraph(session, step, faults);
            continue;
        }
        const std::vector<std::string> answer = Answer(Take(session, step));
        // Number, order and text of the lines must all agree. A step without ">" lines in the file
        // therefore passes only if the session answers with no lines.
        if (answer != step.answer) {
            faults.push_back("line " + std::to_string(step.line) + ": answered " + Joined(answer) + ", expected " +
                             Joined(step.answer));
        }
    }
    return faults;
}

}  // namespace tablecases
