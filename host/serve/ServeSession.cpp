#include "serve/ServeSession.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "composer/LayoutJson.h"
#include "serve/WidgetTreeJson.h"
#include "session/ControlNames.h"
#include "session/StateJson.h"
#include "session/StoryLayout.h"
#include "session/ViewSnapshot.h"
#include "stories/JsonText.h"
#include "strings/Locales.h"

namespace vellix {
namespace {

using Json = nlohmann::json;

class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const StoryLimits kServedStories{kMaxServedStoryBytes, kMaxServedParagraphs, "vellix serve"};

std::string Reply(const std::string& message, const std::string& state) {
    std::string reply = ErrorJson(message);
    reply.pop_back();
    return reply + ",\"state\":" + state + "}";
}

// The request's JSON, refused when an object names a key twice: of {"op": "close",
// "op": "save"} a reader would keep one and run it, though the sender may have meant the other.
Json ParseRequest(std::string_view body) {
    std::vector<std::set<std::string>> keys;
    return Json::parse(body, [&keys](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keys.emplace_back();
        if (event == Json::parse_event_t::object_end) keys.pop_back();
        if (event == Json::parse_event_t::key && !keys.back().insert(parsed.get<std::string>()).second) {
            throw BadRequest("the request names '" + parsed.get<std::string>() + "' twice");
        }
        return true;
    });
}

// [[page, frame, column, line, paragraph, "text"], ...]: each line where it fell, for the
// page to draw.
std::string LinesJson(const composer::Layout& layout) {
    std::string text = "[";
    for (const composer::PlacedLine& line : layout.lines) {
        if (text.size() > 1) text += ',';
        text += '[' + std::to_string(line.at.page) + ',' + std::to_string(line.at.frame) + ',' +
                std::to_string(line.at.column) + ',' + std::to_string(line.at.line) + ',' +
                std::to_string(line.paragraph) + ',';
        AppendJsonString(text, line.text);
        text += ']';
    }
    return text + "]";
}

// The fields of an operation, checked against what it takes: every name known, each of the
// right type.
class Fields {
public:
    Fields(const Json& request, const std::vector<std::string_view>& allowed) : fRequest(request) {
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

    // False when the request leaves it out.
    bool OptionalBoolean(const char* name) const { return fRequest.contains(name) && Boolean(name); }

    std::string Control() const {
        std::string name = Text("control");
        if (!FindControl(name)) throw BadRequest("no control '" + name + "'");
        return name;
    }

    // "2,3,4" from [2, 3, 4]; "none" from []; a text as the console's `select` takes it
    // ("1-10000,12"), which keeps a long selection within a request's bounds.
    std::string Paragraphs() const {
        const Json& value = Required("paragraphs");
        if (value.is_string()) return value.get<std::string>();
        if (!value.is_array()) {
            throw BadRequest("'paragraphs' must be a list of paragraph numbers or a text such as \"2-4,7\"");
        }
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

// The operations a request names: the fields each takes, and what it does with them.
struct Operation {
    std::string_view op;
    std::vector<std::string_view> fields;
    SessionResult (*run)(KeepSession& session, const Fields& fields);
};

const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations = {
        {"select",
         {"paragraphs"},
         [](KeepSession& session, const Fields& fields) { return session.Select(fields.Paragraphs()); }},
        {"style",
         {"style"},
         [](KeepSession& session, const Fields& fields) { return session.SelectStyle(fields.TextOrNumber("style")); }},
        {"lock",
         {"locked"},
         [](KeepSession& session, const Fields& fields) { return session.SetLocked(fields.Boolean("locked")); }},
        {"open",
         {"view"},
         [](KeepSession& session, const Fields& fields) {
             const std::string view = fields.Text("view");
             if (view != "panel" && view != "dialog") throw BadRequest("'view' is \"panel\" or \"dialog\"");
             // The dialog takes the panel's place: the page shows one view at a time.
             if (view == "dialog" && session.OpenViewKind() == ViewKind::kPanel) session.Close();
             return session.Open(view == "dialog" ? ViewKind::kDialog : ViewKind::kPanel);
         }},
        {"close", {}, [](KeepSession& session, const Fields&) { return session.Close(); }},
        {"click",
         {"control"},
         [](KeepSession& session, const Fields& fields) { return session.Click(fields.Control()); }},
        {"type",
         {"control", "text"},
         [](KeepSession& session, const Fields& fields) {
             return session.Type(fields.Control(), fields.Text("text"));
         }},
        {"pick",
         {"control", "entry"},
         [](KeepSession& session, const Fields& fields) {
             return session.Pick(fields.Control(), fields.TextOrNumber("entry"));
         }},
        {"reset",
         {"control"},
         [](KeepSession& session, const Fields& fields) { return session.Reset(fields.Control()); }},
        {"preview",
         {"on"},
         [](KeepSession& session, const Fields& fields) { return session.SetPreview(fields.Boolean("on")); }},
        {"undo", {}, [](KeepSession& session, const Fields&) { return session.Undo(); }},
        {"redo", {}, [](KeepSession& session, const Fields&) { return session.Redo(); }},
        {"ok", {}, [](KeepSession& session, const Fields&) { return session.Finish(true); }},
        {"cancel", {}, [](KeepSession& session, const Fields&) { return session.Finish(false); }},
        {"locale",
         {"locale"},
         [](KeepSession& session, const Fields& fields) { return session.SetLocale(fields.TextOrNumber("locale")); }},
        // The story's own file, never one the client names.
        {"save",
         {"anyway"},
         [](KeepSession& session, const Fields& fields) {
             return session.Save(std::nullopt, fields.OptionalBoolean("anyway"));
         }},
        {"reload", {}, [](KeepSession& session, const Fields&) { return session.Reload(); }},
    };
    return operations;
}

// "select, style, ... and save"
std::string OperationList() {
    const auto& operations = Operations();
    std::string list;
    for (std::size_t i = 0; i < operations.size(); ++i) {
        if (i > 0) list += i + 1 == operations.size() ? " and " : ", ";
        list += operations[i].op;
    }
    return list;
}

// Checks the request's fields and runs the session's operation it names.
SessionResult Apply(KeepSession& session, const Json& request) {
    const std::string op = request.at("op").get<std::string>();
    for (const Operation& operation : Operations()) {
        if (operation.op == op) return operation.run(session, Fields(request, operation.fields));
    }
    throw BadRequest("no operation '" + op + "'; the operations are " + OperationList());
}

}  // namespace

std::string ErrorJson(std::string_view message) {
    return Json{{"error", message}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

ServeSession::ServeSession(const SessionOptions& options) : fSession(options, kServedStories) {
    const auto& accounting = fSession.App().Objects().Accounting();
    fLoadedObjects = accounting.LiveObjects();
    fLoadedReferences = accounting.OutstandingReferences();
    KeepAViewOpen();
}

void ServeSession::KeepAViewOpen() {
    if (fSession.OpenViewKind() == ViewKind::kNone) fSession.Open(ViewKind::kPanel);
}

std::string ServeSession::StateJson() {
    std::string view = "null";
    const Translator translate = [this](const DtString& text) { return fSession.Translate(text); };
    const auto widgets = SnapshotView(fSession.OpenView(), translate);
    if (fSession.OpenView()) {
        view = ViewJson(fSession.OpenViewKind() == ViewKind::kDialog ? "dialog" : "panel", fSession.App().Locale(),
                        widgets);
        view.pop_back();
    }
    std::string layout = "null";
    std::string lines = "[]";
    std::string layoutError = "null";
    try {
        const composer::Layout composed = fLayout.Current(fSession).ToLayout();
        std::ostringstream written;
        composer::WriteLayoutJson(written, composed);
        layout = written.str();
        lines = LinesJson(composed);
    } catch (const std::invalid_argument& error) {
        layoutError = Json(std::string("the story cannot be laid out: ") + error.what()).dump();
    }
    Json locales = Json::array();
    for (const LocaleInfo& locale : KnownLocales()) {
        locales.push_back({{"code", locale.code}, {"name", DescribeLocale(locale.code)}});
    }
    const LocaleCode locale = fSession.App().Locale();
    const Json head = {{"locale", {{"code", locale}, {"name", DescribeLocale(locale)}}},
                       {"locales", std::move(locales)},
                       {"unsaved", fSession.HasUnsavedChanges()},
                       {"undo", fSession.StepToUndo()},
                       {"redo", fSession.StepToRedo()},
                       {"canSave", fSession.StoryFile().has_value()},
                       {"hint", fSession.SelectionHint()}};
    std::string story = StoryJson(fSession.CurrentDocument());
    story.pop_back();
    std::string state = head.dump();
    state.pop_back();
    state += ",\"view\":" + view + ",\"widgets\":" + WidgetTreeJson(widgets) + ",\"story\":" + story +
             ",\"layout\":" + layout + ",\"lines\":" + lines + ",\"layoutError\":" + layoutError + "}";
    return state;
}

ServeReply ServeSession::State() { return {200, StateJson()}; }

ServeReply ServeSession::SaveConflict(const SessionResult& result) {
    std::string error = result.reason + "; Save anyway saves it";
    if (result.canReload) error += ", Reload reads it again and drops the unsaved changes";
    Json ways = Json::array({"save-anyway"});
    if (result.canReload) ways.push_back("reload");
    std::string reply =
        Json{{"error", error}, {"ways", std::move(ways)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    reply.pop_back();
    return {409, reply + ",\"state\":" + StateJson() + "}"};
}

ServeReply ServeSession::Command(std::string_view body) {
    Json request;
    try {
        request = ParseRequest(body);
        if (!request.is_object()) throw BadRequest("the request must be a JSON object");
        const auto op = request.find("op");
        if (op == request.end() || !op->is_string()) throw BadRequest("the request needs \"op\", a text");
        if (op->get<std::string>() == "save") {
            Fields(request, {"anyway"});
            if (!fSession.StoryFile()) {
                return {409, Reply("the sample story has no file to save to; start vellix serve with --story FILE",
                                   StateJson())};
            }
        }
        const SessionResult result = Apply(fSession, request);
        KeepAViewOpen();
        if (result.refused && result.canSaveAnyway) return SaveConflict(result);
        if (result.refused) return {422, Reply(result.reason, StateJson())};
        const std::vector<std::string> lines = ResultLines(result);
        std::string reply = Json{{"lines", lines}, {"changed", !result.changes.Empty()}}.dump();
        reply.pop_back();
        return {200, reply + ",\"state\":" + StateJson() + "}"};
    } catch (const Json::parse_error& error) {
        return {400, ErrorJson(std::string("the request is not JSON: ") + error.what())};
    } catch (const Json::exception& error) {
        return {400, ErrorJson(std::string("the request has a field of the wrong type: ") + error.what())};
    } catch (const BadRequest& error) {
        return {400, ErrorJson(error.what())};
    }
}

std::string ServeSession::Leftovers() {
    if (fSession.OpenViewKind() != ViewKind::kNone) fSession.Close();
    const auto& accounting = fSession.App().Objects().Accounting();
    if (accounting.LiveObjects() == fLoadedObjects && accounting.OutstandingReferences() == fLoadedReferences)
        return {};
    return "the session holds " + std::to_string(accounting.LiveObjects()) + " objects and " +
           std::to_string(accounting.OutstandingReferences()) + " references, against " +
           std::to_string(fLoadedObjects) + " and " + std::to_string(fLoadedReferences) + " once loaded";
}

}  // namespace vellix
