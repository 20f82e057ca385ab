/*
 * Turns the JSON body of a command into a call on the KeepSession, through a table that pairs an
 * operation's name with the fields it takes and a function that reads them. ParseOperation must
 * come first: it establishes that the request is an object with a text "op", which the later steps
 * read without checking again. CheckFields and RunOperation both look the operation up and build a
 * Fields, whose constructor refuses unknown names. A missing field or a wrong type shows when the
 * operation's function reads it.
 */
#include "serve/ServeOperations.h"

#include <set>
#include <string>
#include <vector>

namespace vellix {
namespace {

using Json = nlohmann::json;

// The field any operation may carry beside its own.
constexpr std::string_view kRevisionField = "revision";

// The request's JSON, refused when an object names a key twice: of {"op": "close",
// "op": "save"} a reader would keep one and run it, though the sender may have meant the other.
Json ParseRequest(std::string_view body) {
    // One set of names for each object still open, innermost last. The same name may therefore
    // stand at different depths, as in {"a": {"a": 1}}, but not twice in one object.
    std::vector<std::set<std::string>> keys;
    return Json::parse(body, [&keys](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keys.emplace_back();
        if (event == Json::parse_event_t::object_end) keys.pop_back();
        // A key is reported only inside an object, after its start has pushed a set, so back() has
        // one to return. insert() gives false in `second` when the name is already there.
        if (event == Json::parse_event_t::key && !keys.back().insert(parsed.get<std::string>()).second) {
            throw BadRequest("the request names '" + parsed.get<std::string>() + "' twice");
        }
        // True keeps the value just parsed; false would drop it from the result.
        return true;
    });
}

// The fields of an operation, checked against what it takes: every name known, each of the
// right type.
class Fields {
public:
    // Refuses names only; values are checked by the getters. A "click" that carries "text" fails
    // here, since its row lists "control" alone. The request is kept by reference and must outlive
    // this object.
    Fields(const Json& request, const std::vector<std::string_view>& allowed) : fRequest(request) {
        for (const auto& [name, value] : request.items()) {
            // These two belong to the request itself, so the rows of the table do not list them.
            if (name == "op" || name == kRevisionField) continue;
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
        // An entry of 3 and an entry of "3" both come out as "3", so the session gets one form. A
        // fraction such as 1.5 is no integer to the JSON library and is refused.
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

    // Looks the name up before the session sees it, so an unknown control is answered as a bad
    // request.
    std::string Control() const {
        std::string name = Text("control");
        if (!FindControl(name)) throw BadRequest("no control '" + name + "'");
        return name;
    }

    // "2,3,4" from [2, 3, 4]; "none" from []; a text as the console's `select` takes it
    // ("1-10000,12"), which keeps a long selection within a request's bounds.
    std::string Paragraphs() const {
        // A text passes through as it is; its form is left to Select.
        const Json& value = Required("paragraphs");
        if (value.is_string()) return value.get<std::string>();
        if (!value.is_array()) {
            throw BadRequest("'paragraphs' must be a list of paragraph numbers or a text such as \"2-4,7\"");
        }
        std::string list;
        for (const Json& item : value) {
            // One item that is not a whole number refuses the whole list, so no partial selection
            // is made.
            if (!item.is_number_integer()) throw BadRequest("'paragraphs' must be a list of paragraph numbers");
            if (!list.empty()) list += ',';
            list += std::to_string(item.get<std::int64_t>());
        }
        return list.empty() ? "none" : list;
    }

private:
    // A field present as null counts as found and then fails the getter's type check. The
    // reference points into the request.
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
    // A plain function pointer, so the lambdas in the table can capture nothing and work only on
    // the session and fields they are handed.
    SessionResult (*run)(KeepSession& session, const Fields& fields);
};

// Built on the first call and kept until the program ends, so references to its rows stay valid. A
// new operation needs just a row, as the lookup and the list in the error message both read this
// table. Its function should read its fields before it calls the session, as these do, so that a
// bad field leaves the session untouched.
const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations = {
        {"select",
         {"paragraphs"},
         [](KeepSession& session, const Fields& fields) { return session.Select(fields.Paragraphs()); }},
        {"find",
         {"text", "backward"},
         [](KeepSession& session, const Fields& fields) {
             // Without "backward" the search runs with false.
             return session.Find(fields.Text("text"), fields.OptionalBoolean("backward"));
         }},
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
             // Checked before the Close below, so a request for an unknown view leaves the open
             // one in place.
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
             // Both fields are read before Type is entered, so a missing text does not leave the
             // control half changed.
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
        // The last name is joined with " and ", the others with a comma: three names a, b and c
        // give "a, b and c".
        if (i > 0) list += i + 1 == operations.size() ? " and " : ", ";
        list += operations[i].op;
    }
    return list;
}

// The operation the request names.
const Operation& FindOperation(const Json& request) {
    // Relies on ParseOperation having run; at() throws the JSON library's own exception, not
    // BadRequest, when "op" is missing.
    const std::string op = request.at("op").get<std::string>();
    for (const Operation& operation : Operations()) {
        // The match is exact, including case: "Save" is not "save".
        if (operation.op == op) return operation;
    }
    throw BadRequest("no operation '" + op + "'; the operations are " + OperationList());
}

}  // namespace

Json ParseOperation(std::string_view body) {
    Json request = ParseRequest(body);
    if (!request.is_object()) throw BadRequest("the request must be a JSON object");
    const auto op = request.find("op");
    if (op == request.end() || !op->is_string()) throw BadRequest("the request needs \"op\", a text");
    return request;
}

std::optional<std::uint64_t> RevisionShown(const Json& request) {
    const auto revision = request.find(kRevisionField);
    if (revision == request.end()) return std::nullopt;
    // The parser stores a whole number without a minus sign as unsigned, so 7 passes while -1, 7.0
    // and "7" are refused.
    if (!revision->is_number_unsigned()) throw BadRequest("'revision' must be a whole number from 0");
    return revision->get<std::uint64_t>();
}

// The temporary is built only for what its constructor throws; no getter runs, so the values are
// not read here.
void CheckFields(const Json& request) { Fields(request, FindOperation(request).fields); }

SessionResult RunOperation(KeepSession& session, const Json& request) {
    const Operation& operation = FindOperation(request);
    // The temporary Fields lives until run returns, so the reference the function receives stays
    // valid throughout. BadRequest can still come from inside run, when a getter finds a field
    // missing or of the wrong type.
    return operation.run(session, Fields(request, operation.fields));
}

}  // namespace vellix
