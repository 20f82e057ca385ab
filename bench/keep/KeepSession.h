// A running Vellix with the built Scrivel and Corvalle libraries and the Keep Options panel
// shown over a document whose paragraphs are all selected, for the panel benchmarks.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "KeepViews.h"
#include "app/Application.h"
#include "text/Document.h"

namespace keepbench {

class KeepSession {
public:
    KeepSession();
    ~KeepSession();
    KeepSession(const KeepSession&) = delete;
    KeepSession& operator=(const KeepSession&) = delete;

    // Makes the document of `count` paragraphs, all selected, the current one. Selecting a
    // long story is slow, so each length's document is made once and kept.
    vellix::Document& SelectAll(std::int32_t count);
    OpenView& Panel() { return *fPanel; }
    IScrivelViews& Views() { return *fViews; }

private:
    std::unique_ptr<vellix::Application> fApp;
    InterfacePtr<IScrivelViews> fViews;
    std::optional<OpenView> fPanel;
    std::map<std::int32_t, std::unique_ptr<vellix::Document>> fDocuments;
};

// Loads Scrivel and Corvalle as built. Throws std::runtime_error with the first refusal.
void LoadBuiltPlugIns(vellix::Application& app);

// The session the panel benchmarks share, made on first use. One Vellix runs at a time, so
// a benchmark that starts its own ends the shared one first.
KeepSession& SharedSession();
void EndSharedSession();

}  // namespace keepbench
