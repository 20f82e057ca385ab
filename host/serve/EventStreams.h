// The page's event streams: each window holds one open (`GET /api/events`, an answer of
// server-sent events that goes on until the connection ends) and is told in it, at once, each
// new revision of what the windows share, so that it asks what changed. The streams live on
// the server's thread, as the session does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vellix {

// A connection that streams events.
class EventSink {
public:
    // Sends the event after those under way; an event not sent yet gives way to a newer one.
    virtual void SendEvent(std::string event) = 0;

protected:
    ~EventSink() = default;
};

class EventStreams {
public:
    // `data: {"revision": N}` and the blank line that ends an event.
    static std::string RevisionEvent(std::uint64_t revision);

    // The sink is told until it is gone.
    void Add(std::weak_ptr<EventSink> sink);
    // Tells every stream still open; those that ended are let go.
    void Tell(std::uint64_t revision);
    std::size_t Open();

private:
    std::vector<std::weak_ptr<EventSink>> fSinks;
};

}  // namespace vellix
