/*
 * Brings up one application with its panel open and switches the current document between stories
 * of different lengths. Setup goes plug-ins, views service, panel, each needing the one before.
 */
#include "KeepSession.h"

#include <numeric>
#include <stdexcept>
#include <vector>

#include "text/TextSelection.h"

namespace keepbench {
namespace {
std::unique_ptr<KeepSession> gShared;
}

void LoadBuiltPlugIns(vellix::Application& app) {
    const std::vector<std::string> refusals = app.LoadPlugIns(VX_PLUGIN_DIR);
    if (!refusals.empty()) throw std::runtime_error(refusals.front());
}

KeepSession::KeepSession() : fApp(std::make_unique<vellix::Application>()) {
    LoadBuiltPlugIns(*fApp);
    fViews = ViewsService(*fApp);
    fPanel.emplace(*fViews, KeepView::kPanel);
}

KeepSession::~KeepSession() {
    // The current document is cleared before fDocuments frees it, and the panel goes before the
    // service it closes through; fApp, declared first, is destroyed last.
    vellix::SetCurrentDocument(fApp->ApplicationObject(), nullptr);
    fPanel.reset();
    fViews.reset();
    fDocuments.clear();
}

vellix::Document& KeepSession::SelectAll(std::int32_t count) {
    // A new count inserts an empty pointer here, and the reference lets the block below fill that
    // slot.
    std::unique_ptr<vellix::Document>& document = fDocuments[count];
    if (!document) {
        document = std::make_unique<vellix::Document>("Story");
        document->GetStory().ReserveParagraphs(static_cast<std::size_t>(count));
        for (std::int32_t index = 0; index < count; ++index) document->GetStory().AddParagraph("A paragraph");
        std::vector<std::int32_t> all(static_cast<std::size_t>(count));
        std::iota(all.begin(), all.end(), 0);
        document->SelectParagraphs(all);
    }
    vellix::SetCurrentDocument(fApp->ApplicationObject(), document.get());
    return *document;
}

KeepSession& SharedSession() {
    if (!gShared) gShared = std::make_unique<KeepSession>();
    return *gShared;
}

void EndSharedSession() { gShared.reset(); }

}  // namespace keepbench
