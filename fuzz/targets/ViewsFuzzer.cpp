// Corvalle's whole resource container: Vellix loads the plug-ins with it, then opens, draws
// and closes the panel and the dialog in every locale, with the dialog's hook, as a person
// would at the console. A malformed container or view is refused with ConsoleError; a
// crash, a hang, a sanitizer report or any other exception is a bug.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PlugInFolder.h"
#include "console/ConsoleSession.h"
#include "strings/Locales.h"

namespace {

bool Run(vellix::ConsoleSession& session, const std::vector<std::string>& words) {
    std::ostringstream out;
    try {
        session.Execute(words, out);
        return true;
    } catch (const vellix::ConsoleError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vxfuzz::PlugInFolder folder;
    folder.WriteCorvalle({data, size});
    vellix::ConsoleOptions options;
    options.plugInFolder = folder.Path();
    std::unique_ptr<vellix::ConsoleSession> session;
    try {
        session = std::make_unique<vellix::ConsoleSession>(options);
    } catch (const vellix::ConsoleError&) {
        return 0;
    }
    Run(*session, {"select", "2-4"});
    for (const vellix::LocaleInfo& locale : vellix::KnownLocales()) {
        Run(*session, {"locale", std::to_string(locale.code)});
        for (const char* view : {"panel", "dialog"}) {
            if (!Run(*session, {"open", view})) continue;
            Run(*session, {"show"});
            Run(*session, {"show", "--json"});
            try {
                session->RenderOpenView();
            } catch (const vellix::ConsoleError&) {
            }
            Run(*session, {"close"});
        }
    }
    return 0;
}
