#include "serve/ServeCommand.h"

#include <pthread.h>

#include <csignal>
#include <ostream>
#include <thread>

#include "characters/TerminalText.h"
#include "serve/ServeServer.h"

namespace vellix {

int RunServe(const ServeOptions& options, std::ostream& out, std::ostream& err) {
    // The server's threads inherit the blocked signals, so this thread alone takes them.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    std::string leftovers;
    try {
        ServeSession session(options.session);
        // A library that was refused is named as the console names it; the others serve.
        for (const std::string& refusal : session.Session().PlugInRefusals())
            err << "vellix: " << Shown(refusal) << '\n';
        for (const std::string& note : session.Session().StoryNotes()) err << "vellix: note: " << Shown(note) << '\n';
        ServeServer server(session, options.address, options.port, NewAccessToken());
        // Listening already: a browser that opens the address at once is served.
        std::thread serving([&server] { server.Run(); });
        // The story's name is outside text: it must neither drive the terminal nor fake an address.
        out << "Serving the Keep Options panel on \"" << Shown(session.Session().CurrentDocument().GetName())
            << "\" at\n  " << server.Guard().PageAddress() << "\nOpen that address in a browser; Ctrl-C ends."
            << std::endl;
        int received = 0;
        sigwait(&endSignals, &received);
        server.Stop();
        serving.join();
        leftovers = session.Leftovers();
    } catch (const std::runtime_error& error) {
        err << "vellix: " << ShownLines(error.what()) << '\n';
        return 1;
    }
    if (!leftovers.empty()) {
        err << "vellix: " << leftovers << '\n';
        return 1;
    }
    out << "Stopped.\n";
    return 0;
}

}  // namespace vellix
