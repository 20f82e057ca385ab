// One client's connection to `vellix serve`: requests read one after another (pipelined
// ones too, answered in order), each within the deadlines and sizes of ServeLimits, on the
// server's one thread, so that no client waits on another's slowness.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <functional>
#include <memory>
#include <optional>

#include "serve/HttpMessages.h"
#include "serve/RequestRouter.h"
#include "serve/ServeLimits.h"

namespace vellix {

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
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

private:
    void AwaitRequest();
    void ReadRequest();
    void ReadBody();
    // Answers a request that could not be read, when there is anyone to answer.
    void Refuse(const boost::beast::error_code& error);
    void Answer(HttpAnswer answer, bool keepOpen);
    void Drain();

    boost::beast::tcp_stream fStream;
    boost::beast::flat_buffer fBuffer;
    std::optional<RequestParser> fParser;
    HttpAnswer fAnswer;
    RequestRouter& fRouter;
    const ServeLimits& fLimits;
    std::function<void(HttpConnection*)> fEnded;
};

}  // namespace vellix
