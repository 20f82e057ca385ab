#include "console/ConsoleSession.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include "composer/LayoutJson.h"
#include "composer/LayoutSvg.h"
#include "composer/LayoutText.h"
#include "console/ConsoleState.h"
#include "console/ControlNames.h"
#include "console/StoryBinding.h"
#include "console/StoryLayout.h"
#include "console/TerminalView.h"
#include "console/ViewSnapshot.h"
#include "console/ViewSvg.h"
#include "objects/ObjectError.h"
#include "plugin/CorvalleID.h"
#include "stories/StoryFile.h"
#include "strings/Locales.h"
#include "text/TextSelection.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"
#include "widgets/UserActions.h"

namespace vellix {
namespace {

std::optional<std::int32_t> ParseNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void Expect(const std::vector<std::string>& words, std::size_t least, std::size_t most, std::string_view usage) {
    const std::size_t arguments = words.size() - 1;
    if (arguments < least || arguments > most) throw ConsoleError("usage: " + std::string(usage));
}

bool HasFlag(const std::vector<std::string>& words, std::string_view flag) {
    return std::find(words.begin() + 1, words.end(), flag) != words.end();
}

}  // namespace

const std::vector<ConsoleCommand>& ConsoleSession::Commands() {
    static const std::vector<ConsoleCommand> commands = {
        {"help", "help [COMMAND]", "list the commands, or tell what one does"},
        {"open", "open panel|dialog", "open the Keep Options panel, or the dialog, on the selection"},
        {"close", "close", "close the panel or the dialog (the dialog as Cancel does)"},
        {"select", "select N|N-M|N,M,...|all|none", "select paragraphs by number"},
        {"style", "style NAME|N", "select a paragraph style, whose settings may be left unset"},
        {"lock", "lock", "lock the story: its settings show but cannot be changed"},
        {"unlock", "unlock", "unlock the story"},
        {"click", "click CONTROL", "click a check box, radio button or button"},
        {"type", "type CONTROL TEXT", "type into an edit box (\"\" empties it)"},
        {"pick", "pick CONTROL N|TEXT", "pick a drop-down entry by position or by its shown text"},
        {"preview", "preview on|off", "turn the dialog's Preview on or off"},
        {"ok", "ok", "apply the dialog's settings to the selection and close it"},
        {"cancel", "cancel", "restore what the dialog changed and close it"},
        {"locale", "locale [CODE|NAME]", "show or change the locale (1 to 13, or a language)"},
        {"story", "story [--json]", "list the paragraphs with their keep settings"},
        {"show", "show [--json]", "draw the open panel or dialog"},
        {"save", "save [FILE]", "save the story (to its file, or to FILE)"},
        {"layout", "layout [--json]", "show where each paragraph falls in columns, frames and pages"},
        {"quit", "quit", "end the session"},
    };
    return commands;
}

ConsoleSession::ConsoleSession(const ConsoleOptions& options) : fStoryFile(options.storyFile), fColor(options.color) {
    StoryData story = SampleStory();
    if (options.storyFile) {
        try {
            story = ReadStoryFile(*options.storyFile);
        } catch (const StoryError& error) {
            throw ConsoleError(error.what());
        }
    }
    fApp = std::make_unique<Application>();
    if (options.locale) fApp->SetLocale(*options.locale);
    // A library that is refused is reported; the session goes on with those that loaded.
    fRefusals = fApp->LoadPlugIns(options.plugInFolder);
    if (!fApp->PlugIns().Find(kCorvallePluginID)) {
        std::string message = options.plugInFolder.string() + ": the Keep Options plug-in (Corvalle.so) is not loaded";
        for (const std::string& refusal : fRefusals) message += "\n  " + refusal;
        throw ConsoleError(message);
    }
    try {
        fViews.reset(static_cast<IScrivelViews*>(fApp->Objects().Create(kScrivelViewsBoss, kScrivelViewsIID)));
    } catch (const ObjectError& error) {
        throw ConsoleError(std::string("Scrivel offers no panels: ") + error.what());
    }
    if (!fViews) throw ConsoleError("Scrivel offers no panels: kScrivelViewsIID is missing");
    fGeometry = story.geometry;
    fDocument = std::make_unique<Document>(story.name.empty() ? "Story" : story.name);
    LoadStory(story, *fDocument);
    SetCurrentDocument(fApp->ApplicationObject(), fDocument.get());
}

void ConsoleSession::ReportRefusals(std::ostream& err) const {
    for (const std::string& refusal : fRefusals) err << "vellix: " << refusal << '\n';
}

ConsoleSession::~ConsoleSession() {
    CloseView();
    fViews.reset();
    if (fApp) SetCurrentDocument(fApp->ApplicationObject(), nullptr);
    fDocument.reset();
    fApp.reset();
}

bool ConsoleSession::Execute(const std::vector<std::string>& words, std::ostream& out) {
    if (words.empty()) return true;
    const std::string& command = words.front();
    if (command == "quit" || command == "exit") return false;
    if (command == "help") {
        Help(words, out);
    } else if (command == "open") {
        Open(words, out);
    } else if (command == "close") {
        Expect(words, 0, 0, "close");
        Close(out);
    } else if (command == "select") {
        Select(words, out);
    } else if (command == "style") {
        SelectStyle(words, out);
    } else if (command == "lock" || command == "unlock") {
        Expect(words, 0, 0, command);
        Lock(command == "lock", out);
    } else if (command == "click") {
        Click(words, out);
    } else if (command == "type") {
        Type(words, out);
    } else if (command == "pick") {
        Pick(words, out);
    } else if (command == "preview") {
        Preview(words, out);
    } else if (command == "ok" || command == "cancel") {
        Expect(words, 0, 0, command);
        Finish(command == "ok", out);
    } else if (command == "locale") {
        Locale(words, out);
    } else if (command == "story") {
        ListStory(words, out);
    } else if (command == "show") {
        Show(words, out);
    } else if (command == "save") {
        Save(words, out);
    } else if (command == "layout") {
        Layout(words, out);
    } else {
        throw ConsoleError("unknown command '" + command + "'; 'help' lists the commands");
    }
    return true;
}

void ConsoleSession::Help(const std::vector<std::string>& words, std::ostream& out) {
    Expect(words, 0, 1, "help [COMMAND]");
    for (const ConsoleCommand& command : Commands()) {
        if (words.size() == 2 && command.name != words[1]) continue;
        std::string usage(command.usage);
        usage.resize(std::max<std::size_t>(usage.size(), 32), ' ');
        out << "  " << usage << "  " << command.summary << '\n';
    }
    if (words.size() == 1) {
        out << "Controls: ";
        for (const ControlName& control : ControlNames()) out << control.shortName << ' ';
        out << "(or their widget IDs' names, such as kKeepTogetherWidgetID)\n";
    } else if (std::none_of(Commands().begin(), Commands().end(),
                            [&](const ConsoleCommand& command) { return command.name == words[1]; })) {
        throw ConsoleError("no command '" + words[1] + "'; 'help' lists the commands");
    }
}

void ConsoleSession::Open(const std::vector<std::string>& words, std::ostream& out) {
    Expect(words, 1, 1, "open panel|dialog");
    if (words[1] != "panel" && words[1] != "dialog") throw ConsoleError("usage: open panel|dialog");
    if (fViewKind != ViewKind::kNone) throw ConsoleError("a view is open already; 'close' it first");
    OpenView(words[1] == "dialog" ? ViewKind::kDialog : ViewKind::kPanel);
    out << "Opened the Keep Options " << words[1] << " in locale " << DescribeLocale(fApp->Locale()) << ".\n";
}

void ConsoleSession::OpenView(ViewKind kind) {
    const bool dialog = kind == ViewKind::kDialog;
    IDtUnknown* view = dialog ? fViews->OpenDialog(kKeepDialogBoss) : fViews->OpenPanel(kKeepDialogHookBoss);
    if (!view) {
        throw ConsoleError(std::string("the ") + (dialog ? "dialog" : "panel") +
                           " could not be opened: " + fViews->GetLastError().ToUTF8());
    }
    fView.reset(view);
    fViewKind = kind;
}

void ConsoleSession::CloseView() {
    if (!fView) return;
    fViews->CloseView(fView.get());
    fView.reset();
    fViewKind = ViewKind::kNone;
}

void ConsoleSession::Close(std::ostream& out) {
    if (fViewKind == ViewKind::kNone) throw ConsoleError("no panel or dialog is open");
    CloseView();
    out << "Closed.\n";
}

void ConsoleSession::Select(const std::vector<std::string>& words, std::ostream& out) {
    Expect(words, 1, 1, "select N|N-M|N,M,...|all|none");
    RequireNoDialog("select");
    const std::string& what = words[1];
    const std::int32_t count = fDocument->GetStory().CountParagraphs();
    std::vector<std::int32_t> indexes;
    if (what == "none") {
        fDocument->SelectNothing();
        out << "Nothing selected.\n";
        return;
    }
    if (what == "all") {
        for (std::int32_t i = 0; i < count; ++i) indexes.push_back(i);
    } else {
        std::string_view rest = what;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            const std::string_view item = rest.substr(0, comma);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            const std::size_t dash = item.find('-');
            const auto first = ParseNumber(item.substr(0, dash));
            const auto last = dash == std::string_view::npos ? first : ParseNumber(item.substr(dash + 1));
            if (!first || !last || *first < 1 || *last < *first || *last > count) {
                throw ConsoleError("'" + what + "' names no paragraphs of 1 to " + std::to_string(count));
            }
            for (std::int32_t n = *first; n <= *last; ++n) indexes.push_back(n - 1);
        }
    }
    fDocument->SelectParagraphs(indexes);
    out << "Selected " << fDocument->GetSelectedParagraphs().size() << " paragraph"
        << (fDocument->GetSelectedParagraphs().size() == 1 ? "" : "s") << ".\n";
}

void ConsoleSession::SelectStyle(const std::vector<std::string>& words, std::ostream& out) {
    Expect(words, 1, 1, "style NAME|N");
    RequireNoDialog("style");
    Story& story = fDocument->GetStory();
    std::int32_t found = -1;
    for (std::int32_t i = 0; i < story.CountStyles(); ++i) {
        if (story.GetStyle(i)->GetName() == words[1]) found = i;
    }
    if (const auto number = ParseNumber(words[1]);
        found < 0 && number && *number >= 1 && *number <= story.CountStyles()) {
        found = *number - 1;
    }
    if (found < 0) throw ConsoleError("the story has no style '" + words[1] + "'");
    fDocument->SelectStyle(found);
    out << "Selected the style " << story.GetStyle(found)->GetName() << ".\n";
}

void ConsoleSession::Lock(bool locked, std::ostream& out) {
    RequireNoDialog(locked ? "lock" : "unlock");
    fDocument->GetStory().SetLocked(locked);
    // The selection is the same, but what may be done with it changed: select it again.
    if (fDocument->GetSelectedStyle() >= 0) {
        fDocument->SelectStyle(fDocument->GetSelectedStyle());
    } else {
        fDocument->SelectParagraphs(fDocument->GetSelectedParagraphs());
    }
    out << (locked ? "The story is locked.\n" : "The story is unlocked.\n");
}

IDtUnknown* ConsoleSession::RequireControl(const std::string& name) {
    if (!fView) throw ConsoleError("no panel or dialog is open; 'open panel' or 'open dialog' first");
    const auto widgetID = FindControl(name);
    if (!widgetID) throw ConsoleError("no control '" + name + "'; 'help' lists the controls");
    InterfacePtr<IPanelChildren> children(fView.get(), kPanelChildrenIID);
    IDtUnknown* widget = children ? children->FindWidget(*widgetID) : nullptr;
    if (!widget) throw ConsoleError("the open view has no control '" + name + "'");
    return widget;
}

void ConsoleSession::Click(const std::vector<std::string>& words, std::ostream& out) {
    Expect(words, 1, 1, "click CONTROL");
    IDtUnknown* control = RequireControl(words[1]);
    if (!ClickControl(control)) throw ConsoleError("'" + words[1] + "' takes no click: it is disabled or no button");
    NoticeClosedDialog();
    out << "Clicked " << words[1] << ".\n";
}

void ConsoleSession::Type(const std::vector<std::string>& words, std::ostream& out) {
    Expect(words, 2, 2, "type CONTROL TEXT");
    const EntryResult result = TypeText(RequireControl(words[1]), DtString::FromUTF8(words[2]));
    if (!result.accepted) {
        throw ConsoleError(
            "'" + words[1] + "' refused \"" + words[2] + "\"" +
            (result.refusal.IsEmpty() ? ": it is disabled or no edit box" : ": " + result.refusal.ToUTF8()));
    }
    out << "Typed \"" << words[2] << "\" into " << words[1] << ".\n";
}

void ConsoleSession::Pick(const std::vector<std::string>& words, std::ostream& out) {
    Expect(words, 2, 2, "pick CONTROL N|TEXT");
    IDtUnknown* control = RequireControl(words[1]);
    InterfacePtr<IStringList> list(control, kStringListIID);
    if (!list) throw ConsoleError("'" + words[1] + "' is no drop-down");
    std::int32_t index = -1;
    for (std::int32_t i = 0; i < list->CountStrings(); ++i) {
        const DtString shown = fApp->Strings().Translate(list->GetString(i));
        if (shown.ToUTF8() == words[2] || list->GetString(i).ToUTF8() == words[2]) index = i;
    }
    if (const auto number = ParseNumber(words[2]); index < 0 && number) index = *number - 1;
    if (index < 0 || index >= list->CountStrings()) {
        throw ConsoleError("'" + words[1] + "' has no entry '" + words[2] + "'; it has " +
                           std::to_string(list->CountStrings()) + " entries");
    }
    if (!PickEntry(control, index)) throw ConsoleError("'" + words[1] + "' is disabled");
    out << "Picked \"" << fApp->Strings().Translate(list->GetString(index)).ToUTF8() << "\" in " << words[1] << ".\n";
}

void ConsoleSession::RequireDialog(const char* command) const {
    if (fViewKind != ViewKind::kDialog) throw ConsoleError(std::string("'") + command + "' needs the dialog open");
}

void ConsoleSession::RequireNoDialog(const std::string& command) const {
    if (fViewKind == ViewKind::kDialog) {
        throw ConsoleError("'" + command + "' waits until the dialog is closed: 'ok' or 'cancel' it first");
    }
}

void ConsoleSession::Preview(const std::vector<std::string>& words, std::ostream& out) {
    Expect(words, 1, 1, "preview on|off");
    RequireDialog("preview");
    if (words[1] != "on" && words[1] != "off") throw ConsoleError("usage: preview on|off");
    IDtUnknown* preview = RequireControl("preview");
    InterfacePtr<ICheckBoxState> box(preview, kCheckBoxStateIID);
    const bool wanted = words[1] == "on";
    if (box && (box->IsSelected() != 0) != wanted && !ClickControl(preview)) {
        throw ConsoleError("the Preview check box takes no click");
    }
    out << "Preview is " << words[1] << ".\n";
}

void ConsoleSession::Finish(bool ok, std::ostream& out) {
    RequireDialog(ok ? "ok" : "cancel");
    if (ok && fDocument->GetStory().IsLocked()) {
        throw ConsoleError("the story is locked, so OK would apply nothing; 'cancel' closes the dialog");
    }
    const bool nothingSelected = fDocument->GetSelectedParagraphs().empty() && fDocument->GetSelectedStyle() < 0;
    if (!ClickControl(RequireControl(ok ? "ok" : "cancel"))) throw ConsoleError("the button takes no click");
    NoticeClosedDialog();
    if (fViewKind == ViewKind::kDialog) CloseView();
    if (ok && nothingSelected) {
        out << "Closed the dialog; nothing is selected, so nothing was applied.\n";
        return;
    }
    out << (ok ? "Applied the dialog's settings and closed it.\n" : "Restored the story and closed the dialog.\n");
}

void ConsoleSession::NoticeClosedDialog() {
    if (fViewKind != ViewKind::kDialog) return;
    InterfacePtr<IControlView> view(fView.get(), kControlViewIID);
    if (view && !view->IsVisible()) CloseView();
}

void ConsoleSession::Locale(const std::vector<std::string>& words, std::ostream& out) {
    Expect(words, 0, 1, "locale [CODE|NAME]");
    if (words.size() == 2) {
        const auto locale = ParseLocale(words[1]);
        if (!locale) throw ConsoleError("no locale '" + words[1] + "': use 1 to 13 or a language name");
        const ViewKind open = fViewKind;
        CloseView();
        fApp->SetLocale(*locale);
        if (open != ViewKind::kNone) OpenView(open);
    }
    out << "Locale " << DescribeLocale(fApp->Locale()) << ".\n";
}

void ConsoleSession::ListStory(const std::vector<std::string>& words, std::ostream& out) {
    Expect(words, 0, 1, "story [--json]");
    if (words.size() == 2 && words[1] != "--json") throw ConsoleError("usage: story [--json]");
    out << (HasFlag(words, "--json") ? StoryJson(*fDocument) : StoryListing(*fDocument));
}

void ConsoleSession::Show(const std::vector<std::string>& words, std::ostream& out) {
    Expect(words, 0, 1, "show [--json]");
    if (words.size() == 2 && words[1] != "--json") throw ConsoleError("usage: show [--json]");
    if (!fView) throw ConsoleError("no panel or dialog is open; 'open panel' or 'open dialog' first");
    const Translator translate = [this](const DtString& text) { return fApp->Strings().Translate(text); };
    const auto widgets = SnapshotView(fView.get(), translate);
    if (HasFlag(words, "--json")) {
        out << ViewJson(fViewKind == ViewKind::kDialog ? "dialog" : "panel", fApp->Locale(), widgets);
    } else {
        out << DrawView(widgets, TerminalStyle{fColor});
    }
}

void ConsoleSession::Layout(const std::vector<std::string>& words, std::ostream& out) {
    Expect(words, 0, 1, "layout [--json]");
    if (words.size() == 2 && words[1] != "--json") throw ConsoleError("usage: layout [--json]");
    try {
        const composer::Layout layout = ComposeStory(*fDocument, GeometryOf(fGeometry));
        if (HasFlag(words, "--json")) {
            composer::WriteLayoutJson(out, layout);
            out << '\n';
        } else {
            composer::WriteLayoutText(out, layout, composer::TextOptions{fColor});
        }
    } catch (const std::invalid_argument& error) {
        throw ConsoleError(std::string("the story cannot be laid out: ") + error.what());
    }
}

std::string ConsoleSession::RenderLayout() {
    try {
        return composer::RenderLayoutSvg(ComposeStory(*fDocument, GeometryOf(fGeometry)));
    } catch (const std::invalid_argument& error) {
        throw ConsoleError(std::string("the story cannot be laid out: ") + error.what());
    }
}

std::string ConsoleSession::RenderOpenView() {
    if (!fView) throw ConsoleError("no panel or dialog is open");
    const Translator translate = [this](const DtString& text) { return fApp->Strings().Translate(text); };
    const std::string caption =
        std::string(fViewKind == ViewKind::kDialog ? "dialog" : "panel") + ", locale " + DescribeLocale(fApp->Locale());
    return RenderViewSvg(SnapshotView(fView.get(), translate), caption);
}

void ConsoleSession::Save(const std::vector<std::string>& words, std::ostream& out) {
    Expect(words, 0, 1, "save [FILE]");
    RequireNoDialog("save");
    if (words.size() == 2 && words[1].empty()) throw ConsoleError("'save' needs a file name, and \"\" names none");
    const std::filesystem::path file =
        words.size() == 2 ? std::filesystem::path(words[1]) : fStoryFile.value_or(std::filesystem::path());
    if (file.empty()) throw ConsoleError("the sample story has no file: 'save FILE'");
    std::vector<std::filesystem::path> leftovers;
    try {
        StoryData data = SaveStory(*fDocument);
        data.geometry = fGeometry;
        leftovers = WriteStoryFile(file, data);
    } catch (const StoryError& error) {
        throw ConsoleError(error.what());
    }
    if (words.size() == 2) fStoryFile = file;
    for (const auto& leftover : leftovers) {
        out << "Removed " << leftover.string() << ", left by a save that was interrupted.\n";
    }
    out << "Saved the story to " << file.string() << ".\n";
}

}  // namespace vellix
