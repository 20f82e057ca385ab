/*
 * Draws the layout or an opened view through a ConsoleSession as an SVG string and writes that to
 * standard output or to a file. The string is complete before the output is touched, so an error
 * while drawing leaves no partial picture.
 */
#include "cli/RenderCommand.h"

#include <ostream>
#include <sstream>

#include "characters/TerminalText.h"
#include "io/FileReplacement.h"

namespace vellix {

int RunRender(const ConsoleOptions& options, const RenderRequest& request, std::ostream& out, std::ostream& err) {
    try {
        ConsoleSession session(options);
        session.ReportRefusals(err);
        std::string svg;
        // The layout needs no open view, and request.selection is not used on this path.
        if (request.view == "layout") {
            svg = session.RenderLayout();
        } else {
            // The replies of the commands are dropped so that they cannot mix with a picture
            // written to out. The selection is made first, so the view opens with it in place.
            std::ostringstream ignored;
            if (request.selection) session.Execute({"select", *request.selection}, ignored);
            session.Execute({"open", request.view}, ignored);
            svg = session.RenderOpenView();
        }
        // "-" is standard output, which then holds the picture alone.
        if (request.output == "-") {
            out.write(svg.data(), static_cast<std::streamsize>(svg.size()));
            return 0;
        }
        const Replacement written = WriteFileContents(request.output, svg);
        out << "Wrote the " << request.view << " to " << Shown(request.output.string()) << ".\n";
        for (const auto& leftover : written.removedLeftovers) out << Shown(RemovedLeftoverNote(leftover)) << '\n';
        return 0;
    } catch (const FileError& error) {
        err << "vellix: " << ShownLines(error.what()) << '\n';
        return 1;
    } catch (const ConsoleError& error) {
        err << "vellix: " << ShownLines(error.what()) << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        err << "vellix: not enough memory to draw the " << request.view << "; nothing was written\n";
        return 1;
    }
}

}  // namespace vellix
