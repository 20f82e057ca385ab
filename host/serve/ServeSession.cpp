#include "serve/ServeSession.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "composer/LayoutJson.h"
#include "console/ControlNames.h"
#include "console/StoryBinding.h"
#include "serve/WidgetTreeJson.h"
#include "strings/Locales.h"

namespace vellix {
namespace {

using Json = nlohmann::json;

class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

ConsoleOptions CheckedOptions(const ConsoleOptions& options) {
    if (options.storyFile) {
        std::error_code error;
        const auto size = std::filesystem::file_size(*options.storyFile, error);
        if (!error && size > kMaxServedStoryBytes) {
            throw ConsoleError(options.storyFile->string() + ": the story file has " + std::to_string(size) +
                               " bytes; vellix serve takes at most " + std::to_string(kMaxServedStoryBytes));
        }
    }
    return options;
}

std::string Reply(std::string_view key, const std::string& message, const std::string& state) {
    return "{\"" + std::string(key) + "\":" + Json(message).dump() + ",\"state\":" + state + "}";
}

// The fields of an operation, checked against what it takes: every name known, each of the
// right type.
class Fields {
public:
    Fields(const Json& request, std::initializer_list<std::string_view> allowed) : fRequest(request) {
        for (const auto& [name, value] : request.items()) {
            if (name == "op") continue;
            bool known = false;
            for (std::string_view field : allowed) known = known || field == name;
            if (!known) throw BadRequest("'" + request.at("op").get<std::string>() + "' takes no field '" + name + "'");
        }
    }

    std::string Text(const char* name) const {
        const Json& value = Required(name);
        if (!value.is_string()) throw BadRequest(std::string("'") + name + "' must be a text");
        return value.get<std::string>();
    }

    // A text, or a whole number written as text.
    std::string TextOrNumber(const char* name) const {
        const Json& value = Required(name);
        if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
        if (!value.is_string()) throw BadRequest(std::string("'") + name + "' must be a text or a whole number");
        return value.get<std::string>();
    }

    bool Boolean(const char* name) const {
        const Json& value = Required(name);
        if (!value.is_boolean()) throw BadRequest(std::string("'") + name + "' must be true or false");
        return value.get<bool>();
    }

    std::string Control() const {
        std::string name = Text("control");
        if (!FindControl(name)) throw BadRequest("no control '" + name + "'");
        return name;
    }

    // "2,3,4" from [2, 3, 4]; "none" from [].
    std::string Paragraphs() const {
        const Json& value = Required("paragraphs");
        if (!value.is_array()) throw BadRequest("'paragraphs' must be a list of paragraph numbers");
        std::string list;
        for (const Json& item : value) {
            if (!item.is_number_integer()) throw BadRequest("'paragraphs' must be a list of paragraph numbers");
            if (!list.empty()) list += ',';
            list += std::to_string(item.get<std::int64_t>());
        }
        return list.empty() ? "none" : list;
    }

private:
    const Json& Required(const char* name) const {
        const auto found = fRequest.find(name);
        if (found == fRequest.end()) {
            throw BadRequest("'" + fRequest.at("op").get<std::string>() + "' needs the field '" + name + "'");
        }
        return *found;
    }

    const Json& fRequest;
};

// The console command that carries out an operation of the API.
std::vector<std::string> CommandOf(const Json& request) {
    const std::string op = request.at("op").get<std::string>();
    if (op == "select") return {"select", Fields(request, {"paragraphs"}).Paragraphs()};
    if (op == "style") return {"style", Fields(request, {"style"}).TextOrNumber("style")};
    if (op == "lock") return {Fields(request, {"locked"}).Boolean("locked") ? "lock" : "unlock"};
    if (op == "open") {
        const std::string view = Fields(request, {"view"}).Text("view");
        if (view != "panel" && view != "dialog") throw BadRequest("'view' is \"panel\" or \"dialog\"");
        return {"open", view};
    }
    if (op == "click") return {"click", Fields(request, {"control"}).Control()};
    if (op == "type") {
        const Fields fields(request, {"control", "text"});
        return {"type", fields.Control(), fields.Text("text")};
    }
    if (op == "pick") {
        const Fields fields(request, {"control", "entry"});
        return {"pick", fields.Control(), fields.TextOrNumber("entry")};
    }
    if (op == "preview") return {"preview", Fields(request, {"on"}).Boolean("on") ? "on" : "off"};
    if (op == "locale") return {"locale", Fields(request, {"locale"}).TextOrNumber("locale")};
    if (op == "ok" || op == "cancel" || op == "close" || op == "save") {
        Fields(request, {});
        return {op};
    }
    throw BadRequest("no operation '" + op +
                     "'; the operations are select, style, lock, open, close, click, type, pick, preview, ok, "
                     "cancel, locale and save");
}

// [[page, frame, column, line, paragraph, "text"], ...]: each line where it fell, for the
// page to draw.
std::string LinesJson(const composer::Layout& layout) {
    Json lines = Json::array();
    for (const composer::PlacedLine& line : layout.lines) {
        lines.push_back({line.at.page, line.at.frame, line.at.column, line.at.line, line.paragraph, line.text});
    }
    return lines.dump();
}

// What saving writes of the settings, to tell whether the story changed since.
std::string SettingsKey(Document& document) {
    Story& story = document.GetStory();
    std::string key(story.IsLocked() ? "L" : "U");
    auto add = [&key](const KeepValues& values) {
        for (const auto& value : values) key += value ? std::to_string(*value) + ',' : std::string("-,");
    };
    for (std::int32_t i = 0; i < story.CountParagraphs(); ++i) add(ValuesOf(*story.GetParagraph(i)));
    for (std::int32_t i = 0; i < story.CountStyles(); ++i) add(ValuesOf(*story.GetStyle(i)));
    return key;
}

}  // namespace

ServeSession::ServeSession(const ConsoleOptions& options)
    : fConsole(CheckedOptions(options)), fCanSave(options.storyFile.has_value()) {
    const std::int32_t paragraphs = fConsole.CurrentDocument().GetStory().CountParagraphs();
    if (paragraphs > kMaxServedParagraphs) {
        throw ConsoleError("the story has " + std::to_string(paragraphs) + " paragraphs; vellix serve takes at most " +
                           std::to_string(kMaxServedParagraphs));
    }
    const auto& accounting = fConsole.App().Objects().Accounting();
    fLoadedObjects = accounting.LiveObjects();
    fLoadedReferences = accounting.OutstandingReferences();
    NoteSaved();
    KeepAViewOpen();
}

std::string ServeSession::Run(const std::vector<std::string>& words) {
    std::ostringstream out;
    fConsole.Execute(words, out);
    std::string text = out.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

void ServeSession::KeepAViewOpen() {
    if (fConsole.OpenViewName().empty()) Run({"open", "panel"});
}

void ServeSession::NoteSaved() { fSavedSettings = SettingsKey(fConsole.CurrentDocument()); }

bool ServeSession::Unsaved() { return SettingsKey(fConsole.CurrentDocument()) != fSavedSettings; }

std::string ServeSession::StateJson() {
    std::string view = "null";
    if (!fConsole.OpenViewName().empty()) view = Run({"show", "--json"});
    std::string layout = "null";
    std::string lines = "[]";
    std::string layoutError = "null";
    try {
        const composer::Layout composed = fConsole.ComposeLayout();
        std::ostringstream written;
        composer::WriteLayoutJson(written, composed);
        layout = written.str();
        lines = LinesJson(composed);
    } catch (const ConsoleError& error) {
        layoutError = Json(error.what()).dump();
    }
    Json locales = Json::array();
    for (const LocaleInfo& locale : KnownLocales()) {
        locales.push_back({{"code", locale.code}, {"name", DescribeLocale(locale.code)}});
    }
    const LocaleCode locale = fConsole.App().Locale();
    const Json head = {{"locale", {{"code", locale}, {"name", DescribeLocale(locale)}}},
                       {"locales", std::move(locales)},
                       {"unsaved", Unsaved()},
                       {"canSave", fCanSave}};
    std::string state = head.dump();
    state.pop_back();
    state += ",\"view\":" + view + ",\"widgets\":" + WidgetTreeJson(fConsole.SnapshotOpenView()) +
             ",\"story\":" + Run({"story", "--json"}) + ",\"layout\":" + layout + ",\"lines\":" + lines +
             ",\"layoutError\":" + layoutError + "}";
    return state;
}

ServeReply ServeSession::State() { return {200, StateJson()}; }

ServeReply ServeSession::Command(std::string_view body) {
    std::vector<std::string> words;
    try {
        const Json request = Json::parse(body);
        if (!request.is_object()) throw BadRequest("the request must be a JSON object");
        const auto op = request.find("op");
        if (op == request.end() || !op->is_string()) throw BadRequest("the request needs \"op\", a text");
        words = CommandOf(request);
    } catch (const Json::parse_error& error) {
        return {400, Json{{"error", std::string("the request is not JSON: ") + error.what()}}.dump()};
    } catch (const BadRequest& error) {
        return {400, Json{{"error", error.what()}}.dump()};
    }
    if (!fCanSave && words.front() == "save") {
        return {409, Reply("error", "the sample story has no file to save to; start vellix serve with --story FILE",
                           StateJson())};
    }
    try {
        // The dialog takes the panel's place, as in the console.
        if (words.front() == "open" && !fConsole.OpenViewName().empty()) {
            if (fConsole.OpenViewName() == words[1]) return {200, Reply("message", "Opened.", StateJson())};
            Run({"close"});
        }
        const std::string message = Run(words);
        if (words.front() == "save") NoteSaved();
        KeepAViewOpen();
        return {200, Reply("message", message, StateJson())};
    } catch (const std::runtime_error& error) {
        KeepAViewOpen();
        return {422, Reply("error", error.what(), StateJson())};
    }
}

std::string ServeSession::Leftovers() {
    if (!fConsole.OpenViewName().empty()) Run({"close"});
    const auto& accounting = fConsole.App().Objects().Accounting();
    if (accounting.LiveObjects() == fLoadedObjects && accounting.OutstandingReferences() == fLoadedReferences)
        return {};
    return "the session holds " + std::to_string(accounting.LiveObjects()) + " objects and " +
           std::to_string(accounting.OutstandingReferences()) + " references, against " +
           std::to_string(fLoadedObjects) + " and " + std::to_string(fLoadedReferences) + " once loaded";
}

}  // namespace vellix
