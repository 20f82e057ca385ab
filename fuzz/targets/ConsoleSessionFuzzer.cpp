// A console session: a story file, then a line "%%", then commands, one a line. After each
// command the story must hold what the commands that were applied say, however they
// failed or in which order they came:
// - a command that fails changes nothing;
// - commands that only look, select or lock change no setting;
// - while the dialog is open without Preview the story stays as the dialog found it, and
//   Cancel or close give it back exactly, whatever Preview wrote meanwhile;
// - OK after Preview keeps what Preview showed;
// - a number typed into an edit box of the panel is the setting in effect of every paragraph
//   selected;
// - a saved story reads back as it is: `save FILE` to a file of the target's own, `save` and
//   `save!` to the story's file;
// - an edit, undo, redo, Preview, OK, Cancel or close tells in its change lines exactly what
//   a comparison of the whole story before and after it tells (OK: before the dialog opened);
// - a redo right after an undo brings back the story as it was before the undo, and an undo
//   right after a redo the story before the redo.
// Two lines stand for events beside the commands:
// - "%changed": another program writes a story of its own over the story's file; then `save`
//   is refused and leaves the other's story, `save!` writes over it, and `reload` takes it;
// - "%memory N": memory runs out for the next command alone, the runtime's allocations failing
//   after N more succeed; whatever the command did, its change lines tell it, a failure changes
//   nothing, a view it opened is whole, and the session works on.
// Any other failure is a bug: a crash, a sanitizer report, an unexpected exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "PlugInFolder.h"
#include "console/CommandLine.h"
#include "console/ConsoleSession.h"
#include "plugin/CorvalleID.h"
#include "session/ChangeReport.h"
#include "session/ControlNames.h"
#include "session/KeepSession.h"
#include "session/StoryBinding.h"
#include "stories/StoryFile.h"
#include "vx/Memory.h"
#include "vx/ids/VellixIDs.h"

namespace {

using namespace vellix;

constexpr std::size_t kMaxCommands = 64;
// What the other program of "%changed" writes.
constexpr std::string_view kOthersStory = R"({"paragraphs": [{"text": "another program's", "keepWithNext": 3}]})";

// The runtime's allocations fail while it lives, after a number of them succeed.
class MemoryRunsOut {
public:
    explicit MemoryRunsOut(std::optional<std::int64_t> successes) : fOn(successes.has_value()) {
        if (fOn) vx::SetAllocationFailure(*successes);
    }
    ~MemoryRunsOut() {
        if (fOn) vx::SetAllocationFailure(-1);
    }
    MemoryRunsOut(const MemoryRunsOut&) = delete;
    MemoryRunsOut& operator=(const MemoryRunsOut&) = delete;

private:
    bool fOn;
};

// The settings of the paragraphs and styles, without the name and the lock.
std::string Settings(ConsoleSession& session) {
    return FormatStory(StoryHead{}, session.CurrentDocument().GetStory().Contents());
}

[[noreturn]] void Broken(const std::string& what, const std::vector<std::string>& words) {
    std::string command;
    for (const std::string& word : words) command += " " + word;
    std::cerr << "console session: after '" << command.substr(1) << "': " << what << '\n';
    std::abort();
}

std::optional<WidgetID> ControlOf(const std::string& name) {
    const ControlName* control = FindControl(name);
    return control ? std::optional<WidgetID>(control->widgetID) : std::nullopt;
}

bool IsControl(const std::vector<std::string>& words, std::size_t at, WidgetID widget) {
    return words.size() > at && ControlOf(words[at]) == widget;
}

// What the session knows of the dialog, from the commands that went through.
struct DialogState {
    bool open = false;
    bool preview = false;
    std::string found;  // the settings when it opened
};

class SessionCheck {
public:
    SessionCheck(ConsoleSession& session, const std::filesystem::path& saveTo) : fSession(session), fSaveTo(saveTo) {}

    // False after quit.
    bool Step(std::vector<std::string> words) {
        if (words.empty()) return true;
        if (words[0] == "%changed") {
            AnotherProgramSaves();
            return true;
        }
        if (words[0] == "%memory") {
            fMemoryAfter = words.size() > 1 ? std::strtoll(words[1].c_str(), nullptr, 10) % 4096 : 0;
            return true;
        }
        const bool toOwnFile = (words[0] == "save" || words[0] == "save!") && words.size() == 1;
        if (words[0] == "save" && !toOwnFile) words = {"save", fSaveTo.string()};
        const std::optional<std::filesystem::path> ownFile = fSession.Session().StoryFile();
        const std::string before = Settings(fSession);
        const KeepSnapshot snapshot = TakeKeepSnapshot(fSession.CurrentDocument().GetStory());
        std::ostringstream out;
        bool applied = false;
        const bool memoryRanOut = fMemoryAfter.has_value();
        try {
            const MemoryRunsOut memory(std::exchange(fMemoryAfter, std::nullopt));
            if (fSession.Execute(words, out) != CommandResult::kGoOn) return false;
            applied = true;
        } catch (const ConsoleError&) {
        }
        const std::string after = Settings(fSession);
        if (toOwnFile) CheckOwnFile(words, applied, *ownFile);
        if (words[0] == "reload" && applied) {
            fOthersStory = false;
            if (after != FormatStory(StoryHead{}, ReadStoryFile(*ownFile).contents)) {
                Broken("`reload` did not take the story of the file", words);
            }
            return true;
        }
        if (!applied) {
            if (after != before) Broken("a command that failed changed the story", words);
            return true;
        }
        if (memoryRanOut && words[0] == "open" && words.size() == 2) CheckOpenedWhole(words);
        const bool dialogWasOpen = fDialog.open;
        Follow(words, memoryRanOut && out.str().find("nothing applied") != std::string::npos, before, after);
        CheckReport(words, out.str(), dialogWasOpen ? fDialogSnapshot : snapshot, snapshot);
        CheckSteps(words, out.str(), before, after);
        return true;
    }

private:
    // The change lines of what the command printed.
    static std::vector<std::string> ChangeLinesIn(const std::string& printed) {
        std::vector<std::string> lines;
        std::istringstream text(printed);
        for (std::string line; std::getline(text, line);) {
            const bool names = line.starts_with("\u00B6") || line.starts_with("style ");
            if (names && line.find(" \u2192 ") != std::string::npos) lines.push_back(line);
        }
        return lines;
    }

    // An edit's lines tell what it changed; OK's what the dialog changed since it opened.
    void CheckReport(const std::vector<std::string>& words, const std::string& printed, const KeepSnapshot& dialog,
                     const KeepSnapshot& before) {
        const std::string& command = words[0];
        const bool edits = command == "click" || command == "type" || command == "pick" || command == "reset" ||
                           command == "undo" || command == "redo" || command == "preview" || command == "ok" ||
                           command == "cancel" || command == "close";
        if (!edits) return;
        const bool ok = command == "ok" || (command == "click" && IsControl(words, 1, kOKButtonWidgetID));
        const KeepSnapshot now = TakeKeepSnapshot(fSession.CurrentDocument().GetStory());
        if (ChangeLinesIn(printed) != ChangeLines(CompareKeepSnapshots(ok ? dialog : before, now))) {
            Broken("the change lines are not what the story's comparison tells:\n" + printed, words);
        }
    }

    // A redo right after an undo, or an undo right after a redo, takes the story back.
    void CheckSteps(const std::vector<std::string>& words, const std::string& printed, const std::string& before,
                    const std::string& after) {
        const bool undid = words[0] == "undo" && printed.starts_with("Undid");
        const bool redid = words[0] == "redo" && printed.starts_with("Redid");
        if (fStepped && (undid || redid) && fStepped->first != undid && after != fStepped->second) {
            Broken("a redo after an undo, or an undo after a redo, did not bring the story back", words);
        }
        fStepped.reset();
        if (undid || redid) fStepped = {undid, before};
    }

    // `starved`: memory ran out for the command, and it applied nothing.
    void Follow(const std::vector<std::string>& words, bool starved, const std::string& before,
                const std::string& after) {
        const std::string& command = words[0];
        const bool dialogWasOpen = fDialog.open;
        fDialog.open = fSession.Session().OpenViewKind() == ViewKind::kDialog;
        if (!dialogWasOpen && fDialog.open) {
            fDialog = DialogState{true, false, before};
            fDialogSnapshot = TakeKeepSnapshot(fSession.CurrentDocument().GetStory());
            if (after != before) Broken("opening the dialog changed the story", words);
            return;
        }
        if (dialogWasOpen && !fDialog.open) {
            const bool ok = command == "ok" || IsControl(words, 1, kOKButtonWidgetID);
            if (!ok && after != fDialog.found) Broken("the dialog ended without OK and kept a change", words);
            if (ok && fDialog.preview && after != before) Broken("OK undid what Preview showed", words);
            return;
        }
        if (fDialog.open) {
            if (command == "preview") fDialog.preview = words.size() > 1 && words[1] == "on";
            if (command == "click" && IsControl(words, 1, kPreviewButtonWidgetID)) fDialog.preview = !fDialog.preview;
            if (!fDialog.preview && after != fDialog.found)
                Broken("the dialog changed the story without Preview", words);
            return;
        }
        const bool looks = command == "story" || command == "show" || command == "layout" || command == "help" ||
                           command == "select" || command == "style" || command == "lock" || command == "unlock" ||
                           command == "open" || command == "close" || command == "locale" || command == "save" ||
                           command == "save!";
        if (looks && after != before) Broken("a command that only looks changed the story", words);
        // A box whose attribute object could not be made, as memory ran out, applies nothing;
        // once memory is back, every box of an open view takes what is typed.
        if (command == "type" && words.size() == 3 && !starved) CheckTyped(words);
        if (command == "save" && words.size() == 2) {
            fOthersStory = false;
            CheckSaved(words, fSaveTo);
        }
    }

    // A view that opened while memory ran out shows what the same view opened again shows.
    void CheckOpenedWhole(const std::vector<std::string>& words) {
        std::ostringstream shown;
        std::ostringstream again;
        std::ostringstream ignored;
        fSession.Execute({"show", "--json"}, shown);
        fSession.Execute({"close"}, ignored);
        fSession.Execute(words, ignored);
        fSession.Execute({"show", "--json"}, again);
        if (shown.str() != again.str()) Broken("the view opened with a part missing", words);
    }

    // Another program writes its own story over the story's file, where it stands.
    void AnotherProgramSaves() {
        const auto file = fSession.Session().StoryFile();
        if (!file) return;
        std::ofstream(*file, std::ios::binary | std::ios::trunc) << kOthersStory;
        fOthersStory = true;
    }

    // `save` of the story's own file is refused while another program's story is in it, and
    // leaves it; otherwise, as `save!` always, the file reads back as the session's story.
    void CheckOwnFile(const std::vector<std::string>& words, bool applied, const std::filesystem::path& file) {
        if (words[0] == "save" && fOthersStory) {
            if (applied) Broken("`save` wrote over another program's story", words);
            std::ifstream in(file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text != kOthersStory) Broken("a refused `save` changed the file", words);
            return;
        }
        if (!applied) return;
        fOthersStory = false;
        CheckSaved(words, file);
    }

    // The number typed into an edit box is the setting of every paragraph selected.
    void CheckTyped(const std::vector<std::string>& words) {
        const auto control = ControlOf(words[1]);
        KeepSetting setting;
        if (control == kKeepWithNextLinesWidgetID) {
            setting = KeepSetting::kKeepWithNext;
        } else if (control == kKeepFirstNLinesWidgetID) {
            setting = KeepSetting::kKeepFirst;
        } else if (control == kKeepLastNLinesWidgetID) {
            setting = KeepSetting::kKeepLast;
        } else {
            return;
        }
        char* end = nullptr;
        const long typed = std::strtol(words[2].c_str(), &end, 10);
        if (words[2].empty() || *end != '\0') return;
        const Document& document = fSession.CurrentDocument();
        if (document.GetSelectedStyle() >= 0) return;
        // In effect: a paragraph that shows the number from its style already is not written.
        Story& story = fSession.CurrentDocument().GetStory();
        for (const std::int32_t index : document.GetSelectedParagraphs()) {
            const std::optional<std::int32_t> value =
                story.GetParagraph(index)->GetAttribute(InfoOf(setting).attributeClass);
            if (value != typed) Broken("a typed number is not the setting of a selected paragraph", words);
        }
    }

    void CheckSaved(const std::vector<std::string>& words, const std::filesystem::path& file) {
        // The name, the lock and the pages (the session's own) are left out of the settings.
        const StoryData saved = ReadStoryFile(file);
        if (FormatStory(StoryHead{}, saved.contents) != Settings(fSession))
            Broken("the saved story reads back otherwise", words);
    }

    ConsoleSession& fSession;
    std::filesystem::path fSaveTo;
    DialogState fDialog;
    KeepSnapshot fDialogSnapshot;  // the story when the dialog opened
    // The last command, where it was an undo (true) or a redo that did something, and the
    // story before it.
    std::optional<std::pair<bool, std::string>> fStepped;
    bool fOthersStory = false;                 // another program's story is in the story's file
    std::optional<std::int64_t> fMemoryAfter;  // memory runs out for the next command
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vxfuzz::TemporaryDirectory folder("vellix-fuzz-session");
    static const vxfuzz::LoadedPlugIns plugIns(VX_PLUGIN_DIR);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find("\n%%\n");
    if (split == std::string_view::npos) return 0;
    const std::filesystem::path storyFile = folder.Path() / "story.json";
    std::ofstream(storyFile, std::ios::binary | std::ios::trunc) << input.substr(0, split);

    ConsoleOptions options;
    options.plugInFolder = VX_PLUGIN_DIR;
    options.storyFile = storyFile;
    std::unique_ptr<ConsoleSession> session;
    try {
        session = std::make_unique<ConsoleSession>(options);
    } catch (const ConsoleError&) {
        return 0;
    }
    SessionCheck check(*session, folder.Path() / "saved.json");
    std::istringstream lines{std::string(input.substr(split + 4))};
    std::string line;
    for (std::size_t count = 0; count < kMaxCommands && std::getline(lines, line); ++count) {
        std::vector<std::string> words;
        try {
            words = SplitCommandLine(line);
        } catch (const CommandLineError&) {
            continue;
        }
        if (!check.Step(words)) break;
    }
    return 0;
}
