#include "serve/HttpConnection.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/chunk_encode.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <exception>
#include <string>

namespace vellix {

namespace beast = boost::beast;
namespace http = boost::beast::http;

namespace {

// What a connection keeps of what it has read: a request's line, headers and body, and
// what a client sent ahead of the answer.
constexpr std::size_t kMaxBufferedBytes = kMaxHeaderBytes + kMaxRequestBytes;
// How long a connection that is ending reads and drops what the client still sends: closed
// with bytes unread, it would be reset, and the client could lose the answer before it.
constexpr std::chrono::seconds kLinger{1};
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

}  // namespace

HttpConnection::HttpConnection(boost::asio::ip::tcp::socket socket, RequestRouter& router, const ServeLimits& limits,
                               std::function<void(HttpConnection*)> ended)
    : fStream(std::move(socket)),
      fBuffer(kMaxBufferedBytes),
      fRouter(router),
      fLimits(limits),
      fEnded(std::move(ended)) {}

HttpConnection::~HttpConnection() { fEnded(this); }

void HttpConnection::Start() {
    // An answer goes out in more than one write when it is large; none waits for the
    // client's acknowledgement of the one before.
    beast::error_code ignored;
    fStream.socket().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    AwaitRequest();
}

void HttpConnection::Close() {
    beast::error_code ignored;
    fStream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    fStream.close();
}

// Idle until a request's first byte; a request that a client sent ahead is read at once.
void HttpConnection::AwaitRequest() {
    if (fBuffer.size() > 0) {
        ReadRequest();
        return;
    }
    fStream.expires_after(fLimits.idle);
    fStream.async_read_some(fBuffer.prepare(4096),
                            [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                                if (error) return;
                                self->fBuffer.commit(bytes);
                                self->ReadRequest();
                            });
}

// The whole request within one deadline, however slowly its bytes come.
void HttpConnection::ReadRequest() {
    fParser.emplace();
    LimitRequest(*fParser);
    fStream.expires_after(fLimits.request);
    http::async_read_header(fStream, fBuffer, *fParser,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                if (error) {
                                    self->Refuse(error);
                                    return;
                                }
                                // A client that asks first (curl does, for a body over 1 KiB) would otherwise wait
                                // a second before it sends the body.
                                if (beast::iequals(self->fParser->get()[http::field::expect], "100-continue")) {
                                    boost::asio::async_write(self->fStream, boost::asio::buffer(kContinue),
                                                             [self](beast::error_code written, std::size_t) {
                                                                 if (!written) self->ReadBody();
                                                             });
                                    return;
                                }
                                self->ReadBody();
                            });
}

void HttpConnection::ReadBody() {
    http::async_read(fStream, fBuffer, *fParser, [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error) {
            self->Refuse(error);
            return;
        }
        const HttpRequest request = self->fParser->release();
        RoutedAnswer routed;
        try {
            routed = self->fRouter.Answer(request);
        } catch (const std::exception& failure) {
            routed.answer = ErrorAnswer(500, std::string("the request failed: ") + failure.what());
        }
        if (routed.opensEvents) {
            self->StreamEvents();
            return;
        }
        self->Answer(std::move(routed.answer), request.keep_alive());
    });
}

void HttpConnection::Refuse(const beast::error_code& error) {
    if (auto refusal = AnswerToUnreadRequest(error)) Answer(std::move(*refusal), false);
}

void HttpConnection::Answer(HttpAnswer answer, bool keepOpen) {
    fAnswer = std::move(answer);
    fAnswer.keep_alive(keepOpen);
    fStream.expires_after(fLimits.answer);
    http::async_write(fStream, fAnswer, [self = shared_from_this(), keepOpen](beast::error_code error, std::size_t) {
        // An idle connection keeps no answer, which may be megabytes.
        self->fAnswer = {};
        if (error) return;
        if (keepOpen) {
            self->AwaitRequest();
            return;
        }
        beast::error_code ignored;
        self->fStream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
        self->fStream.expires_after(kLinger);
        self->Drain();
    });
}

void HttpConnection::Drain() {
    fBuffer.clear();
    fStream.async_read_some(fBuffer.prepare(4096), [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error) {
            self->Close();
            return;
        }
        self->Drain();
    });
}

void HttpConnection::StreamEvents() {
    fEventHead = MakeEventStreamHead();
    fEventHeadWriter.emplace(fEventHead);
    fStream.expires_after(fLimits.answer);
    fSendingEvent = true;
    http::async_write_header(fStream, *fEventHeadWriter,
                             [self = shared_from_this()](beast::error_code error, std::size_t) {
                                 self->fEventHeadWriter.reset();
                                 if (error) return;
                                 self->fSendingEvent = false;
                                 // The client sends nothing more on this connection; its end ends the stream.
                                 self->fStream.expires_never();
                                 self->AwaitClientEnd();
                                 self->SendEvent(self->fRouter.OpenEvents(self->weak_from_this()));
                             });
}

void HttpConnection::SendEvent(std::string event) {
    fNextEvent = std::move(event);
    if (!fSendingEvent) WriteEvent();
}

void HttpConnection::WriteEvent() {
    if (!fNextEvent) return;
    fEvent = std::move(*fNextEvent);
    fNextEvent.reset();
    fSendingEvent = true;
    fStream.expires_after(fLimits.answer);
    boost::asio::async_write(fStream, http::make_chunk(boost::asio::buffer(fEvent)),
                             [self = shared_from_this()](beast::error_code error, std::size_t) {
                                 self->fSendingEvent = false;
                                 if (error) return;
                                 self->fStream.expires_never();
                                 self->WriteEvent();
                             });
}

void HttpConnection::AwaitClientEnd() {
    fBuffer.clear();
    fStream.async_read_some(fBuffer.prepare(4096), [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error) {
            self->Close();
            return;
        }
        self->AwaitClientEnd();
    });
}

}  // namespace vellix
