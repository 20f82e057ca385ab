/*
 * Pushes revision numbers to the connected streams. The list holds weak pointers, so being listed
 * does not keep a connection alive, and expired entries are swept on each add, tell and count.
 */
#include "serve/EventStreams.h"

#include <algorithm>

namespace vellix {

std::string EventStreams::RevisionEvent(std::uint64_t revision) {
    return "data: {\"revision\":" + std::to_string(revision) + "}\n\n";
}

void EventStreams::Add(std::weak_ptr<EventSink> sink) {
    Open();
    fSinks.push_back(std::move(sink));
}

void EventStreams::Tell(std::uint64_t revision) {
    const std::string event = RevisionEvent(revision);
    for (const std::weak_ptr<EventSink>& sink : fSinks) {
        // The locked pointer keeps the sink alive through the call.
        if (const auto open = sink.lock()) open->SendEvent(event);
    }
    Open();
}

std::size_t EventStreams::Open() {
    std::erase_if(fSinks, [](const std::weak_ptr<EventSink>& sink) { return sink.expired(); });
    return fSinks.size();
}

}  // namespace vellix
