#include "console/ConsoleSession.h"

#include <algorithm>
#include <ostream>

#include "composer/LayoutJson.h"
#include "composer/LayoutSvg.h"
#include "composer/LayoutText.h"
#include "console/ConsoleState.h"
#include "console/StoryLayout.h"
#include "console/TerminalView.h"
#include "console/ViewSnapshot.h"
#include "console/ViewSvg.h"
#include "strings/Locales.h"

namespace vellix {
namespace {

constexpr std::size_t kHelpWidth = 80;

void Expect(const std::vector<std::string>& words, std::size_t least, std::size_t most, std::string_view usage) {
    const std::size_t arguments = words.size() - 1;
    if (arguments < least || arguments > most) throw ConsoleError("usage: " + std::string(usage));
}

bool JsonFlag(const std::vector<std::string>& words, std::string_view usage) {
    Expect(words, 0, 1, usage);
    if (words.size() == 2 && words[1] != "--json") throw ConsoleError("usage: " + std::string(usage));
    return words.size() == 2;
}

const ConsoleCommand* FindCommand(std::string_view name) {
    const auto& commands = ConsoleSession::Commands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const ConsoleCommand& command) { return command.name == name; });
    return found == commands.end() ? nullptr : &*found;
}

// The words of the text in lines of at most `width` columns, each line after the first
// indented by `indent` columns; the first starts at column `start`.
std::string Wrap(std::string_view text, std::size_t start, std::size_t indent, std::size_t width) {
    std::string wrapped;
    std::size_t column = start;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (word.empty()) continue;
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

void PrintResult(const SessionResult& result, std::ostream& out) {
    if (result.refused) throw ConsoleError(result.reason);
    if (!result.done.empty()) out << result.done << '\n';
    for (const std::string& line : ChangeLines(result.changes)) out << line << '\n';
    if (result.NothingApplied()) out << "nothing applied: " << result.reason << '\n';
    for (const std::string& note : result.notes) out << note << '\n';
}

const std::vector<ConsoleCommand>& ConsoleSession::Commands() {
    static const std::vector<ConsoleCommand> commands = {
        {"help", "help [COMMAND]", "list the commands, or tell all about one", "help pick"},
        {"open", "open panel|dialog",
         "open the Keep Options panel, or the dialog, on the selection; the dialog applies its settings on `ok`, or "
         "as they are edited with `preview on`",
         "open dialog"},
        {"close", "close", "close the panel or the dialog (the dialog as Cancel does)", "close"},
        {"select", "select N|N-M|N,M,...|all|none", "select paragraphs by number, counting from 1", "select 2-4,7"},
        {"style", "style NAME|N",
         "select a paragraph style by its name (any case) or number; a style may leave settings unset, which an empty "
         "box and the drop-down's \"(Ignore)\" entry stand for",
         "style Heading"},
        {"lock", "lock", "lock the story: its settings show but cannot be changed", "lock"},
        {"unlock", "unlock", "unlock the story", "unlock"},
        {"click", "click CONTROL", "click a check box, radio button or button", "click together"},
        {"type", "type CONTROL TEXT",
         "type into an edit box and commit it (\"\" empties it); the boxes take whole lines", "type with-next 2"},
        {"pick", "pick CONTROL N|TEXT",
         "pick a drop-down entry by its position, counting from 1, by its shown or English text (any case), or by "
         "the story file's name of the start position",
         "pick start-para next-odd-page"},
        {"reset", "reset CONTROL",
         "take back the selected paragraphs' own setting of the control, so that they follow their style in it again",
         "reset with-next"},
        {"preview", "preview on|off", "turn the dialog's Preview on or off", "preview on"},
        {"ok", "ok", "apply the dialog's settings to the selection and close it", "ok"},
        {"cancel", "cancel", "restore what the dialog changed and close it", "cancel"},
        {"locale", "locale [CODE|NAME]", "show or change the locale (1 to 13, or a language)", "locale Danish"},
        {"story", "story [--json]", "list the paragraphs with their keep settings", "story"},
        {"show", "show [--json]", "draw the open panel or dialog", "show"},
        {"save", "save [FILE]", "save the story (to its file, or to FILE, which becomes its file)", "save story.json"},
        {"layout", "layout [--json]", "show where each paragraph falls in columns, frames and pages", "layout"},
        {"quit", "quit", "end the session; with unsaved changes, asks first", "quit"},
        {"quit!", "quit!", "end the session without saving", "quit!"},
    };
    return commands;
}

ConsoleSession::ConsoleSession(const ConsoleOptions& options) : fColor(options.color) {
    try {
        fSession = std::make_unique<KeepSession>(options);
    } catch (const SessionError& error) {
        throw ConsoleError(error.what());
    }
}

void ConsoleSession::ReportRefusals(std::ostream& err) const {
    for (const std::string& refusal : fSession->PlugInRefusals()) err << "vellix: " << refusal << '\n';
}

CommandResult ConsoleSession::Execute(const std::vector<std::string>& words, std::ostream& out) {
    if (words.empty()) return CommandResult::kGoOn;
    const std::string& command = words.front();
    KeepSession& session = *fSession;
    if (command == "quit" || command == "exit" || command == "quit!") {
        Expect(words, 0, 0, command);
        return command == "quit!" ? CommandResult::kQuitWithoutSaving : CommandResult::kQuit;
    }
    if (command == "help") {
        Help(words, out);
    } else if (command == "open") {
        Expect(words, 1, 1, "open panel|dialog");
        if (words[1] != "panel" && words[1] != "dialog") throw ConsoleError("usage: open panel|dialog");
        PrintResult(session.Open(words[1] == "dialog" ? ViewKind::kDialog : ViewKind::kPanel), out);
    } else if (command == "close") {
        Expect(words, 0, 0, "close");
        PrintResult(session.Close(), out);
    } else if (command == "select") {
        Expect(words, 1, 1, "select N|N-M|N,M,...|all|none");
        PrintResult(session.Select(words[1]), out);
    } else if (command == "style") {
        Expect(words, 1, 1, "style NAME|N");
        PrintResult(session.SelectStyle(words[1]), out);
    } else if (command == "lock" || command == "unlock") {
        Expect(words, 0, 0, command);
        PrintResult(session.SetLocked(command == "lock"), out);
    } else if (command == "click") {
        Expect(words, 1, 1, "click CONTROL");
        PrintResult(session.Click(words[1]), out);
    } else if (command == "type") {
        Expect(words, 2, 2, "type CONTROL TEXT");
        PrintResult(session.Type(words[1], words[2]), out);
    } else if (command == "pick") {
        Expect(words, 2, 2, "pick CONTROL N|TEXT");
        PrintResult(session.Pick(words[1], words[2]), out);
    } else if (command == "reset") {
        Expect(words, 1, 1, "reset CONTROL");
        PrintResult(session.Reset(words[1]), out);
    } else if (command == "preview") {
        Expect(words, 1, 1, "preview on|off");
        if (words[1] != "on" && words[1] != "off") throw ConsoleError("usage: preview on|off");
        PrintResult(session.SetPreview(words[1] == "on"), out);
    } else if (command == "ok" || command == "cancel") {
        Expect(words, 0, 0, command);
        PrintResult(session.Finish(command == "ok"), out);
    } else if (command == "locale") {
        Expect(words, 0, 1, "locale [CODE|NAME]");
        if (words.size() == 2) {
            PrintResult(session.SetLocale(words[1]), out);
        } else {
            out << "Locale " << DescribeLocale(session.App().Locale()) << ".\n";
        }
    } else if (command == "story") {
        ListStory(words, out);
    } else if (command == "show") {
        Show(words, out);
    } else if (command == "save") {
        Expect(words, 0, 1, "save [FILE]");
        PrintResult(session.Save(words.size() == 2 ? std::optional<std::filesystem::path>(words[1]) : std::nullopt),
                    out);
    } else if (command == "layout") {
        Layout(words, out);
    } else {
        throw ConsoleError("unknown command '" + command + "'; `help` lists the commands");
    }
    return CommandResult::kGoOn;
}

void ConsoleSession::Help(const std::vector<std::string>& words, std::ostream& out) {
    Expect(words, 0, 1, "help [COMMAND]");
    if (words.size() == 2) {
        const ConsoleCommand* command = FindCommand(words[1]);
        if (!command) throw ConsoleError("no command '" + words[1] + "'; `help` lists the commands");
        out << "usage: " << command->usage << '\n'
            << "  " << Wrap(command->summary, 2, 2, kHelpWidth) << '\n'
            << "example: " << command->example << '\n';
        if (std::string_view(command->usage).find("CONTROL") != std::string_view::npos) {
            std::string controls = "CONTROL:";
            for (const ControlName& control : ControlNames()) {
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
        usage.resize(std::max(usage.size(), kUsageWidth), ' ');
        out << "  " << usage << "  " << Wrap(command.summary, kUsageWidth + 4, kUsageWidth + 4, kHelpWidth) << '\n';
    }
    std::string controls = "Controls:";
    for (const ControlName& control : ControlNames()) controls.append(" ").append(control.shortName);
    out << Wrap(controls + " (or their widget IDs' names, such as kKeepTogetherWidgetID)", 0, 2, kHelpWidth) << '\n';
}

void ConsoleSession::ListStory(const std::vector<std::string>& words, std::ostream& out) {
    Document& document = fSession->CurrentDocument();
    out << (JsonFlag(words, "story [--json]") ? StoryJson(document) : StoryListing(document));
}

void ConsoleSession::Show(const std::vector<std::string>& words, std::ostream& out) {
    const bool json = JsonFlag(words, "show [--json]");
    IDtUnknown* view = fSession->OpenView();
    if (!view) throw ConsoleError("no panel or dialog is open; `open panel` or `open dialog` first");
    const Translator translate = [this](const DtString& text) { return fSession->Translate(text); };
    const auto widgets = SnapshotView(view, translate);
    if (json) {
        out << ViewJson(fSession->OpenViewKind() == ViewKind::kDialog ? "dialog" : "panel", fSession->App().Locale(),
                        widgets);
        return;
    }
    out << DrawView(widgets, TerminalStyle{fColor});
    if (const std::string hint = fSession->SelectionHint(); !hint.empty()) out << hint << '\n';
}

void ConsoleSession::Layout(const std::vector<std::string>& words, std::ostream& out) {
    const bool json = JsonFlag(words, "layout [--json]");
    try {
        const std::vector<composer::Paragraph> story = StoryParagraphs(fSession->CurrentDocument());
        const composer::Geometry geometry = GeometryOf(fSession->Geometry());
        if (json) {
            composer::LayoutJsonWriter writer(out);
            composer::Compose(story, geometry, writer);
            out << '\n';
        } else {
            composer::LayoutTextWriter writer(out, composer::TextOptions{fColor});
            composer::Compose(story, geometry, writer);
        }
    } catch (const std::invalid_argument& error) {
        throw ConsoleError(std::string("the story cannot be laid out: ") + error.what());
    }
}

std::string ConsoleSession::RenderLayout() {
    try {
        return composer::RenderLayoutSvg(ComposeStory(fSession->CurrentDocument(), GeometryOf(fSession->Geometry())));
    } catch (const std::invalid_argument& error) {
        throw ConsoleError(std::string("the story cannot be laid out: ") + error.what());
    }
}

std::string ConsoleSession::RenderOpenView() {
    IDtUnknown* view = fSession->OpenView();
    if (!view) throw ConsoleError("no panel or dialog is open");
    const Translator translate = [this](const DtString& text) { return fSession->Translate(text); };
    const bool dialog = fSession->OpenViewKind() == ViewKind::kDialog;
    const std::string caption =
        std::string(dialog ? "dialog" : "panel") + ", locale " + DescribeLocale(fSession->App().Locale());
    return RenderViewSvg(SnapshotView(view, translate), caption);
}

}  // namespace vellix
