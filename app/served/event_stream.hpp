// The served mode's events: an EventSink that copies every event to each connected
// "/events" stream as a server-sent event ("event: NAME" / "data: PAYLOAD"). Each
// stream has its own queue, filled under one mutex, so the events of one emitter keep
// their order. close() ends every stream (server shutdown). Any thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/bridge/event_sink.hpp"

namespace clarova::app {

class EventStreams final : public EventSink {
 public:
  struct Client {
    std::deque<std::string> pending;  // formatted events not yet written
    bool greeted = false;             // the opening comment has been written
  };

  void emit(std::string_view name, const Json& payload) override;

  // Registers a new stream; nullopt when closed or when too many streams are open.
  std::optional<std::shared_ptr<Client>> connect();
  void disconnect(const std::shared_ptr<Client>& client);
  // The text to write next to `client`: at once an opening comment (so the response
  // starts without waiting for an event), then its events as they come, waiting up to
  // `wait_ms` (a keep-alive comment when nothing came); nullopt once the streams are closed.
  std::optional<std::string> next(const std::shared_ptr<Client>& client, int wait_ms);
  void close();
  bool closed();
  // How many streams are connected now.
  std::size_t connected();

  // "event: NAME\ndata: PAYLOAD\n\n".
  static std::string format(std::string_view name, const Json& payload);

 private:
  static constexpr std::size_t kMaxClients = 8;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::list<std::shared_ptr<Client>> clients_;
  bool closed_ = false;
};

}  // namespace clarova::app
