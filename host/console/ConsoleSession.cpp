/*
 * Runs console commands against one KeepSession and prints what comes of them. Execute looks the
 * first word up in the table of Commands, checks the arguments against the command's usage and
 * calls its handler, which acts on the session or calls back into a method here such as Help, Show
 * or Layout. Most edits return a SessionResult, and PrintResult turns a refused one into a
 * ConsoleError, so a refusal reaches the caller as an exception and not as output. RenderLayout
 * and RenderOpenView give the layout and the open view as SVG text instead of printing them.
 */
#include "console/ConsoleSession.h"

#include <algorithm>
#include <ostream>

#include "characters/TerminalText.h"
#include "composer/LayoutJson.h"
#include "composer/LayoutSvg.h"
#include "composer/LayoutText.h"
#include "console/ConsoleState.h"
#include "console/TerminalView.h"
#include "console/ViewSvg.h"
#include "platform/Interrupts.h"
#include "session/StateJson.h"
#include "session/StoryLayout.h"
#include "session/ViewSnapshot.h"
#include "strings/Locales.h"

namespace vellix {
namespace {

constexpr std::size_t kHelpWidth = 80;

// Hands the pages on to a writer, and stops at Ctrl-C between two pages.
class InterruptibleSink final : public composer::LayoutSink {
public:
    explicit InterruptibleSink(composer::LayoutSink& writer) : fWriter(writer) {}
    void Begin(const composer::Geometry& geometry, std::size_t paragraphs) override {
        fWriter.Begin(geometry, paragraphs);
    }
    void Take(composer::LayoutPart& part) override {
        // The check comes before the part is handed on, so a stop here never falls inside the
        // writer's work on a part.
        CheckInterrupt();
        fWriter.Take(part);
    }
    void End() override { fWriter.End(); }

private:
    // Not owned: the writer must outlive the sink, so Layout declares it first.
    composer::LayoutSink& fWriter;
};

// The result printed; the console goes on.
CommandResult Printed(const SessionResult& result, std::ostream& out) {
    // A refused result throws here, so the return is reached only by one that was accepted.
    PrintResult(result, out);
    return CommandResult::kGoOn;
}

// A refused save names the commands that go on from it.
CommandResult Saved(ConsoleSession& console, const std::vector<std::string>& arguments, bool anyway,
                    std::ostream& out) {
    // With no FILE the session gets no path, which stands for the story's own file.
    const auto file = arguments.empty() ? std::nullopt : std::optional<std::filesystem::path>(arguments[0]);
    SessionResult result = console.Session().Save(file, anyway);
    // The hints extend `reason`, which PrintResult uses only for a refused result. The second
    // starts with a comma because it carries on the sentence of the first.
    if (result.canSaveAnyway) result.reason += "; `save!` saves it anyway";
    if (result.canReload) result.reason += ", `reload` reads it again and drops the unsaved changes";
    return Printed(result, out);
}

// "story --json": the optional flag of the listings.
bool WantsJson(const std::vector<std::string>& arguments) { return !arguments.empty(); }

// The words of the text in lines of at most `width` columns, each line after the first
// indented by `indent` columns; the first starts at column `start`.
std::string Wrap(std::string_view text, std::size_t start, std::size_t indent, std::size_t width) {
    // Runs of spaces shrink to one, and a word wider than the line is not cut but overhangs.
    // `indent` must not be less than `start`, because a column past `start` is what tells that the
    // line already holds a word.
    std::string wrapped;
    std::size_t column = start;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (word.empty()) continue;
        // The 1 is the space before the word. At width 80 and column 75, a word of 4 characters
        // ends at 80 and stays; one of 5 would end at 81 and moves to the next line.
        if (column > start && column + 1 + Utf8Characters(std::string(word)).size() > width) {
            wrapped += '\n' + std::string(indent, ' ');
            column = indent;
        } else if (column > start) {
            wrapped += ' ';
            ++column;
        }
        wrapped += word;
        column += Utf8Characters(std::string(word)).size();
    }
    return wrapped;
}

}  // namespace

// Messages quote words as they were typed and reasons from elsewhere, so the text is made fit to
// show here, once for every place that throws.
ConsoleError::ConsoleError(const std::string& message) : std::runtime_error(ShownLines(message)) {}

// Throws before anything is written when the result is refused, so `out` gets either all the lines
// of an accepted result or none.
void PrintResult(const SessionResult& result, std::ostream& out) {
    if (result.refused) throw ConsoleError(result.reason);
    for (const std::string& line : ResultLines(result)) out << Shown(line) << '\n';
}

// The table is built at the first call and shared by all sessions. Its handlers capture nothing,
// as CommandHandler is a plain function pointer, and so reach the session through their `console`
// parameter. `help` lists the commands in the order they stand in here.
const std::vector<ConsoleCommand>& ConsoleSession::Commands() {
    using Arguments = const std::vector<std::string>&;
    static const std::vector<ConsoleCommand> commands = {
        {"help", "help [COMMAND]", "list the commands, or tell all about one", "help pick",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             console.Help(arguments, out);
             return CommandResult::kGoOn;
         }},
        {"open", "open panel|dialog",
         "open the Keep Options panel, or the dialog, on the selection; the dialog applies its settings on `ok`, or "
         "as they are edited with `preview on`",
         "open dialog",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             // The usage admits just the two words, so whatever is not "dialog" is "panel".
             // Handlers index `arguments` without looking at its size for the same reason: Execute
             // has checked it against the usage. Changing a usage therefore means changing its
             // handler too.
             return Printed(console.Session().Open(arguments[0] == "dialog" ? ViewKind::kDialog : ViewKind::kPanel),
                            out);
         }},
        {"close", "close", "close the panel or the dialog (the dialog as Cancel does)", "close",
         [](ConsoleSession& console, Arguments, std::ostream& out) { return Printed(console.Session().Close(), out); }},
        {"select", "select N|N-M|N,M,...|all|none", "select paragraphs by number, counting from 1", "select 2-4,7",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             return Printed(console.Session().Select(arguments[0]), out);
         }},
        {"style", "style NAME|N",
         "select a paragraph style by its name (any case) or number; a style may leave settings unset, which an empty "
         "box and the drop-down's \"(Ignore)\" entry stand for",
         "style Heading",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             return Printed(console.Session().SelectStyle(arguments[0]), out);
         }},
        {"lock", "lock", "lock the story: its settings show but cannot be changed", "lock",
         [](ConsoleSession& console, Arguments, std::ostream& out) {
             return Printed(console.Session().SetLocked(true), out);
         }},
        {"unlock", "unlock", "unlock the story", "unlock",
         [](ConsoleSession& console, Arguments, std::ostream& out) {
             return Printed(console.Session().SetLocked(false), out);
         }},
        {"click", "click CONTROL", "click a check box, radio button or button", "click together",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             return Printed(console.Session().Click(arguments[0]), out);
         }},
        {"type", "type CONTROL TEXT",
         "type into an edit box and commit it (\"\" empties it); the boxes take whole lines", "type with-next 2",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             // Both arguments are required by the usage, so emptying a box takes an explicit "" as
             // the second word.
             return Printed(console.Session().Type(arguments[0], arguments[1]), out);
         }},
        {"pick", "pick CONTROL N|TEXT",
         "pick a drop-down entry by its position, counting from 1, by its shown or English text (any case), or by "
         "the story file's name of the start position",
         "pick start-para next-odd-page",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             return Printed(console.Session().Pick(arguments[0], arguments[1]), out);
         }},
        {"reset", "reset CONTROL",
         "take back the selected paragraphs' own setting of the control, so that they follow their style in it again",
         "reset with-next",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             return Printed(console.Session().Reset(arguments[0]), out);
         }},
        {"undo", "undo",
         "take back the last edit: a command that changed settings, or the dialog's OK with all that Preview showed "
         "before it",
         "undo",
         [](ConsoleSession& console, Arguments, std::ostream& out) { return Printed(console.Session().Undo(), out); }},
        {"redo", "redo", "do again the last edit that `undo` took back, until another edit", "redo",
         [](ConsoleSession& console, Arguments, std::ostream& out) { return Printed(console.Session().Redo(), out); }},
        {"preview", "preview on|off", "turn the dialog's Preview on or off", "preview on",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             // "off" is the only other word the usage lets through.
             return Printed(console.Session().SetPreview(arguments[0] == "on"), out);
         }},
        {"ok", "ok", "apply the dialog's settings to the selection and close it", "ok",
         [](ConsoleSession& console, Arguments, std::ostream& out) {
             // `ok` and `cancel` end the dialog through the same call; the flag says whether its
             // settings are applied or taken back.
             return Printed(console.Session().Finish(true), out);
         }},
        {"cancel", "cancel", "restore what the dialog changed and close it", "cancel",
         [](ConsoleSession& console, Arguments, std::ostream& out) {
             return Printed(console.Session().Finish(false), out);
         }},
        {"locale", "locale [CODE|NAME]", "show or change the locale (1 to 13, or a language)", "locale Danish",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             // Only a change goes through a SessionResult and can be refused; without an argument
             // the current locale is just written out.
             if (!arguments.empty()) return Printed(console.Session().SetLocale(arguments[0]), out);
             out << "Locale " << DescribeLocale(console.App().Locale()) << ".\n";
             return CommandResult::kGoOn;
         }},
        {"story", "story [--json]", "list the paragraphs with their keep settings", "story",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             console.ListStory(arguments, out);
             return CommandResult::kGoOn;
         }},
        {"show", "show [--json]", "draw the open panel or dialog", "show",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             console.Show(arguments, out);
             return CommandResult::kGoOn;
         }},
        {"save", "save [FILE]",
         "save the story (to its file, or to FILE, which becomes its file); refused when the file changed on disk "
         "since it was opened, is read-only or has other names, and when its name now leads to another file",
         "save story.json",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             // `save` and `save!` differ in this flag alone, which tells the session whether to go
             // ahead where it would otherwise refuse.
             return Saved(console, arguments, false, out);
         }},
        {"save!", "save! [FILE]",
         "save the story even over a file that changed on disk, is read-only, or has other names (which then keep "
         "the old text)",
         "save!",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             return Saved(console, arguments, true, out);
         }},
        {"reload", "reload", "read the story's file again as it is on disk, dropping the unsaved changes", "reload",
         [](ConsoleSession& console, Arguments, std::ostream& out) {
             return Printed(console.Session().Reload(), out);
         }},
        {"layout", "layout [--json]", "show where each paragraph falls in columns, frames and pages", "layout",
         [](ConsoleSession& console, Arguments arguments, std::ostream& out) {
             console.Layout(arguments, out);
             return CommandResult::kGoOn;
         }},
        {"quit", "quit", "end the session; with unsaved changes, asks first", "quit",
         [](ConsoleSession&, Arguments, std::ostream&) { return CommandResult::kQuit; }, "exit"},
        {"quit!", "quit!", "end the session without saving", "quit!",
         [](ConsoleSession&, Arguments, std::ostream&) { return CommandResult::kQuitWithoutSaving; }},
    };
    return commands;
}

// A session that cannot start is reported as a ConsoleError, the one type RunConsole catches
// around this constructor to end with exit code 1. Exceptions other than SessionError pass through
// as they are.
ConsoleSession::ConsoleSession(const ConsoleOptions& options) : fColor(options.color) {
    try {
        fSession = std::make_unique<KeepSession>(options);
    } catch (const SessionError& error) {
        throw ConsoleError(error.what());
    }
}

// These do not stop the session: they are written to the error stream and the console goes on.
// RunConsole calls this once, before the start commands.
void ConsoleSession::ReportRefusals(std::ostream& err) const {
    for (const std::string& refusal : fSession->PlugInRefusals()) err << "vellix: " << Shown(refusal) << '\n';
    for (const std::string& note : fSession->StoryNotes()) err << "vellix: note: " << Shown(note) << '\n';
}

// Runs one line already split into words. An unknown command, arguments that do not fit and a
// refused result all leave as ConsoleError; running out of memory inside the handler is dealt with
// here.
CommandResult ConsoleSession::Execute(const std::vector<std::string>& words, std::ostream& out) {
    if (words.empty()) return CommandResult::kGoOn;
    const std::string& typed = words.front();
    // Aliases count here, so `exit` runs `quit`. Error messages still use the word as typed.
    const ConsoleCommand* command = FindCommand(Commands(), typed, true);
    if (!command) throw ConsoleError("unknown command '" + typed + "'; `help` lists the commands");
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    CheckArguments(*command, typed, arguments);
    // Taken before the handler starts, so that MemoryRanOut can be told where this command began.
    const std::uint64_t from = fSession->StartOperation();
    try {
        return command->handler(*this, arguments, out);
    } catch (const std::bad_alloc&) {
        // The handler may have got part of the way, so the session decides what to report. A
        // bad_alloc thrown before the handler is not caught here and reaches the runner, which
        // rightly says that the line was not run.
        PrintResult(fSession->MemoryRanOut(from, typed), out);
        return CommandResult::kGoOn;
    }
}

void ConsoleSession::Help(const std::vector<std::string>& arguments, std::ostream& out) {
    if (!arguments.empty()) {
        // Aliases do not count here: `help exit` is answered with "no command 'exit'".
        const ConsoleCommand* command = FindCommand(Commands(), arguments[0], false);
        if (!command) throw ConsoleError("no command '" + arguments[0] + "'; `help` lists the commands");
        out << "usage: " << command->usage << '\n'
            << "  " << Wrap(command->summary, 2, 2, kHelpWidth) << '\n'
            << "example: " << command->example << '\n';
        // The word CONTROL in the usage decides whether the controls are listed, so a new command
        // that takes one gets the list by naming it so.
        if (std::string_view(command->usage).find("CONTROL") != std::string_view::npos) {
            std::string controls = "CONTROL:";
            for (const ControlName& control : ControlNames()) {
                // `reset` takes the controls that stand for a setting. The other commands take
                // those whose kind is worked by the command of that name, so `help click` lists
                // only what can be clicked.
                const bool takes =
                    command->name == "reset" ? control.setting.has_value() : ActionOf(control.kind) == command->name;
                if (takes) controls.append(" ").append(control.shortName);
            }
            out << Wrap(controls + " (or their widget IDs' names)", 0, 2, kHelpWidth) << '\n';
        }
        return;
    }
    constexpr std::size_t kUsageWidth = 32;
    for (const ConsoleCommand& command : Commands()) {
        std::string usage(command.usage);
        // Pads a short usage to 32 columns; the max keeps a longer one from being cut.
        usage.resize(std::max(usage.size(), kUsageWidth), ' ');
        // The summary starts at column 36: two spaces, 32 for the usage and two more. Wrapped
        // lines are indented by the same 36, which leaves 44 columns for the text.
        out << "  " << usage << "  " << Wrap(command.summary, kUsageWidth + 4, kUsageWidth + 4, kHelpWidth) << '\n';
    }
    std::string controls = "Controls:";
    for (const ControlName& control : ControlNames()) controls.append(" ").append(control.shortName);
    out << Wrap(controls + " (or their widget IDs' names, such as kKeepTogetherWidgetID)", 0, 2, kHelpWidth) << '\n';
}

void ConsoleSession::ListStory(const std::vector<std::string>& arguments, std::ostream& out) {
    Document& document = fSession->CurrentDocument();
    // Each piece is written with its length, straight to the stream, so it need not end in a null
    // character. Both forms of the listing share this writer.
    const auto write = [&](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    };
    if (WantsJson(arguments)) {
        WriteStoryJson(document, write);
    } else {
        WriteStoryListing(document, write);
    }
}

void ConsoleSession::Show(const std::vector<std::string>& arguments, std::ostream& out) {
    const bool json = WantsJson(arguments);
    IDtUnknown* view = fSession->OpenView();
    // Thrown before any output, in both forms.
    if (!view) throw ConsoleError("no panel or dialog is open; `open panel` or `open dialog` first");
    const Translator translate = [this](const DtString& text) { return fSession->Translate(text); };
    // Text and JSON are made from the same snapshot, with its texts translated by the session.
    const auto widgets = SnapshotView(view, translate);
    if (json) {
        out << ViewJson(fSession->OpenViewKind() == ViewKind::kDialog ? "dialog" : "panel", fSession->App().Locale(),
                        widgets);
        return;
    }
    out << DrawView(widgets, TerminalStyle{fColor});
    // The hint belongs to the drawing alone; the JSON form has returned by now.
    if (const std::string hint = fSession->SelectionHint(); !hint.empty()) out << hint << '\n';
}

void ConsoleSession::Layout(const std::vector<std::string>& arguments, std::ostream& out) {
    // Fetched before a writer exists, so a story that cannot be laid out is refused with nothing
    // written.
    const composer::IncrementalLayout& layout = CurrentLayout();
    if (WantsJson(arguments)) {
        composer::LayoutJsonWriter writer(out);
        InterruptibleSink sink(writer);
        // The layout pushes its parts through the sink, which checks for Ctrl-C before each. Parts
        // already passed to the writer are not taken back when it stops.
        layout.Give(sink);
        out << '\n';
    } else {
        composer::LayoutTextWriter writer(out, composer::TextOptions{fColor});
        InterruptibleSink sink(writer);
        layout.Give(sink);
    }
}

const composer::IncrementalLayout& ConsoleSession::CurrentLayout() {
    try {
        // `fLayout` is a member, so it lasts from one command to the next and is asked for the
        // layout as the session stands now.
        return fLayout.Current(*fSession);
    } catch (const std::invalid_argument& error) {
        // Only invalid_argument is taken to mean that the story has no layout; bad_alloc, for one,
        // goes on to Execute.
        throw ConsoleError(std::string("the story cannot be laid out: ") + error.what());
    }
}

// Gathers the whole layout into one value before drawing it, where the `layout` command passes it
// on part by part and can be stopped between them.
std::string ConsoleSession::RenderLayout() { return composer::RenderLayoutSvg(CurrentLayout().ToLayout()); }

std::string ConsoleSession::RenderOpenView() {
    IDtUnknown* view = fSession->OpenView();
    if (!view) throw ConsoleError("no panel or dialog is open");
    const Translator translate = [this](const DtString& text) { return fSession->Translate(text); };
    const bool dialog = fSession->OpenViewKind() == ViewKind::kDialog;
    // Reads "dialog, locale " or "panel, locale " and then the same description that the `locale`
    // command prints.
    const std::string caption =
        std::string(dialog ? "dialog" : "panel") + ", locale " + DescribeLocale(fSession->App().Locale());
    return RenderViewSvg(SnapshotView(view, translate), caption);
}

}  // namespace vellix
