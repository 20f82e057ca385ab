// One client's connection to `vellix serve`: requests read one after another (pipelined
// ones too, answered in order), each within the deadlines and sizes of ServeLimits, on the
// server's one thread, so that no client waits on another's slowness.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/serializer.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "serve/EventStreams.h"
#include "serve/HttpMessages.h"
#include "serve/RequestRouter.h"
#include "serve/ServeLimits.h"

namespace vellix {

class HttpConnection final : public std::enable_shared_from_this<HttpConnection>, public EventSink {
public:
    // `ended` runs when the connection is gone, on the server's thread.
    HttpConnection(boost::asio::ip::tcp::socket socket, RequestRouter& router, const ServeLimits& limits,
                   std::function<void(HttpConnection*)> ended);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    void Start();
    // Ends the connection at once, whatever it is doing; its handlers then finish.
    void Close();
    // On a connection that streams events: sends the event after the one being sent.
    void SendEvent(std::string event) override;

private:
    void AwaitRequest();
    void ReadRequest();
    void ReadBody();
    // Answers a request that could not be read, when there is anyone to answer.
    void Refuse(const boost::beast::error_code& error);
    void Answer(HttpAnswer answer, bool keepOpen);
    void Drain();
    // The request opened an event stream: the head, then the events, until the client ends it.
    void StreamEvents();
    void WriteEvent();
    void AwaitClientEnd();

    boost::beast::tcp_stream fStream;
    boost::beast::flat_buffer fBuffer;
    std::optional<RequestParser> fParser;
    HttpAnswer fAnswer;
    EventStreamHead fEventHead;
    std::optional<boost::beast::http::response_serializer<boost::beast::http::empty_body>> fEventHeadWriter;
    std::string fEvent;                     // being sent
    std::optional<std::string> fNextEvent;  // to send after it
    bool fSendingEvent = false;
    RequestRouter& fRouter;
    const ServeLimits& fLimits;
    std::function<void(HttpConnection*)> fEnded;
};

}  // namespace vellix
