// The "/events" streams: each event as a server-sent event, queued for every connected client.
#include "app/served/event_stream.hpp"

#include <algorithm>
#include <chrono>

#include "app/bridge/answer.hpp"

namespace clarova::app {

std::string EventStreams::format(std::string_view name, const Json& payload) {
  // JSON text holds no raw newline, so one data line carries the whole payload.
  return "event: " + std::string(name) + "\ndata: " + dump_json(payload) + "\n\n";
}

void EventStreams::emit(std::string_view name, const Json& payload) {
  // Formatted once, before the lock, so serializing a large payload does not hold up the other
  // streams.
  const std::string text = format(name, payload);
  {
    std::lock_guard lock(mutex_);
    // Only clients connected now get the event; one that connects later does not see it.
    for (auto& client : clients_) client->pending.push_back(text);
  }
  changed_.notify_all();
}

std::optional<std::shared_ptr<EventStreams::Client>> EventStreams::connect() {
  std::lock_guard lock(mutex_);
  // With 8 streams open a ninth is refused until one disconnects.
  if (closed_ || clients_.size() >= kMaxClients) return std::nullopt;
  clients_.push_back(std::make_shared<Client>());
  return clients_.back();
}

void EventStreams::disconnect(const std::shared_ptr<Client>& client) {
  std::lock_guard lock(mutex_);
  // Compares pointers, and does nothing when close() has already emptied the list.
  clients_.remove(client);
}

std::optional<std::string> EventStreams::next(const std::shared_ptr<Client>& client, int wait_ms) {
  std::unique_lock lock(mutex_);
  // Comes before the closed test: a client not yet greeted still gets its opening comment after
  // close(), and nullopt on the following call.
  if (!client->greeted) {
    client->greeted = true;
    return std::string(": clarova\n\n");
  }
  // The condition is tested before sleeping, so events queued between two calls return at once.
  changed_.wait_for(lock, std::chrono::milliseconds(wait_ms), [&] { return closed_ || !client->pending.empty(); });
  // Closing wins over queued events: those still pending are not delivered.
  if (closed_) return std::nullopt;
  if (client->pending.empty()) return std::string(": keep-alive\n\n");
  std::string out;
  // Everything queued leaves as one text, in the order emitted.
  while (!client->pending.empty()) {
    out += client->pending.front();
    client->pending.pop_front();
  }
  return out;
}

std::size_t EventStreams::connected() {
  std::lock_guard lock(mutex_);
  return clients_.size();
}

bool EventStreams::closed() {
  std::lock_guard lock(mutex_);
  return closed_;
}

void EventStreams::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    // The caller's shared_ptr keeps its Client alive, so a next() still waiting can use it after
    // this.
    clients_.clear();
  }
  changed_.notify_all();
}

}  // namespace clarova::app
