// A scenario of keep-scenarios.txt taken through the shared session, as the Linux build's
// test and the Windows-layout runner both take it: a story file of the scenario's
// paragraphs, each step as the console takes its command, and each answer and each
// expected paragraph held to what the file says.
#pragma once

#include <string>
#include <vector>

#include "cases/KeepScenarios.h"
#include "io/FilePath.h"

namespace tablecases {

// The story file of the scenario's paragraphs, named "Paragraph 1" to "Paragraph N".
std::string ScenarioStory(const Scenario& scenario);

// Writes the scenario's story to `storyFile`, opens a session on it with the plug-ins of
// `plugInFolder` and takes every step: one line for each answer and each setting that
// differs from the file's, with the file's line ("line 24: ...").
std::vector<std::string> RunScenario(const Scenario& scenario, const vellix::FilePath& plugInFolder,
                                     const vellix::FilePath& storyFile);

}  // namespace tablecases
