#include "serve/ServeServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "serve/PageFiles.h"

namespace vellix {
namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";

void SendError(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", message}}.dump(), kJsonType);
}

std::string_view Header(const httplib::Request& request, const char* name) {
    const auto found = request.headers.find(name);
    return found == request.headers.end() ? std::string_view() : std::string_view(found->second);
}

// The page loads nothing from elsewhere, and no other page may frame it.
void AddSafetyHeaders(httplib::Response& response) {
    response.set_header("Cache-Control", "no-store");
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Referrer-Policy", "no-referrer");
    response.set_header("Content-Security-Policy",
                        "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'; form-action 'none'");
}

std::string StatusMessage(int status) {
    switch (status) {
        case 404:
            return "no such page or API call";
        case 405:
            return "this address takes another method";
        case 413:
            return "the request body is larger than " + std::to_string(kMaxRequestBytes) + " bytes";
        default:
            return "the request was refused with status " + std::to_string(status);
    }
}

}  // namespace

struct ServeServer::Http {
    httplib::Server server;
    std::mutex session;
};

ServeServer::ServeServer(ServeSession& session, const std::string& address, int port, std::string token)
    : fSession(session), fHttp(std::make_unique<Http>()) {
    httplib::Server& server = fHttp->server;
    server.set_payload_max_length(kMaxRequestBytes);
    // Headers and body go in separate writes; without this the body waits for the
    // client's delayed acknowledgement of the headers (some 40 ms).
    server.set_tcp_nodelay(true);
    // The library's own options share the port with any later server (SO_REUSEPORT), which
    // would split the page's requests between two sessions; a port in use must be refused.
    server.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server.set_keep_alive_max_count(100);
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    fPort = port == 0 ? server.bind_to_any_port(address) : (server.bind_to_port(address, port) ? port : -1);
    if (fPort <= 0) {
        throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port) +
                                 ": the address is not this machine's or the port is taken");
    }
    fGuard = std::make_unique<RequestGuard>(std::move(token), address, fPort);

    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        AddSafetyHeaders(response);
        // Over the loopback, compressing an answer takes far longer than sending it (the
        // library's brotli at its highest quality: 100 ms for the page's script), so the
        // server never offers it. The library hands its own, non-const request here.
        const_cast<httplib::Request&>(request).headers.erase("Accept-Encoding");
        const std::string tokenParameter = request.get_param_value("token");
        const RequestCredentials credentials{Header(request, "Host"), Header(request, "Origin"),
                                             Header(request, "Cookie"), Header(request, "X-Vellix-Token"),
                                             tokenParameter};
        if (const auto refusal = fGuard->Check(credentials)) {
            SendError(response, refusal->status, refusal->message);
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!tokenParameter.empty()) {
            // Trade the token in the address for the cookie, and drop it from the address bar.
            response.set_header("Set-Cookie", fGuard->SessionCookie());
            response.set_redirect(request.path, 303);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) SendError(response, response.status, StatusMessage(response.status));
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
        std::string what = "the request failed";
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& caught) {
            what += std::string(": ") + caught.what();
        } catch (...) {
        }
        SendError(response, 500, what);
    });

    server.Get("/api/state", [this](const httplib::Request&, httplib::Response& response) {
        const std::lock_guard<std::mutex> lock(fHttp->session);
        const ServeReply reply = fSession.State();
        response.status = reply.status;
        response.set_content(reply.body, kJsonType);
    });
    server.Post("/api/command", [this](const httplib::Request& request, httplib::Response& response) {
        // A page of another site cannot send this type without asking first.
        if (Header(request, "Content-Type").substr(0, 16) != "application/json") {
            SendError(response, 415, "the request body must be application/json");
            return;
        }
        const std::lock_guard<std::mutex> lock(fHttp->session);
        const ServeReply reply = fSession.Command(request.body);
        response.status = reply.status;
        response.set_content(reply.body, kJsonType);
    });
    server.Get(R"(/[A-Za-z0-9._-]*)", [](const httplib::Request& request, httplib::Response& response) {
        const std::string path = request.path == "/" ? "/index.html" : request.path;
        const PageFile* file = FindPageFile(path);
        if (!file) {
            SendError(response, 404, "no file " + request.path);
            return;
        }
        response.set_content(std::string(file->bytes), std::string(ContentTypeOf(path)).c_str());
    });
}

ServeServer::~ServeServer() = default;

void ServeServer::Run() { fHttp->server.listen_after_bind(); }

void ServeServer::WaitUntilServing() const {
    for (int waited = 0; !fHttp->server.is_running() && waited < 5000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void ServeServer::Stop() { fHttp->server.stop(); }

}  // namespace vellix
