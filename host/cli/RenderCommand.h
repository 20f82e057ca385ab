// `vellix render`: an SVG picture of the panel or the dialog as built from the resources,
// with the controls' states for a selection of a story.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "console/ConsoleSession.h"

namespace vellix {

struct RenderRequest {
    std::string view = "panel";  // or "dialog"
    // As the console's select command takes it; the session's own start (the first
    // paragraph) when absent, as in the console.
    std::optional<std::string> selection;
    std::filesystem::path output;  // "-" for standard output
};

int RunRender(const ConsoleOptions& options, const RenderRequest& request, std::ostream& out, std::ostream& err);

}  // namespace vellix
