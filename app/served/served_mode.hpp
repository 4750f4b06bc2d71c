// The served mode: the page and the command dispatcher over HTTP on 127.0.0.1, for a
// browser instead of the window. Routes: static files of the page (with the page's
// Content-Security-Policy), "POST /ipc/<command>" (token header, JSON object body) and
// "GET /events?token=" (server-sent events). The connections go through a FrontDoor,
// which refuses at the head what the access guard refuses and keeps slow or silent
// clients from holding the workers; each request it admits is answered by the routes.
// bind() then serve() (blocking) on one thread; stop() from any other thread or a signal
// watcher ends serve(). The thread that runs serve() must have returned before the
// ServedMode is destroyed.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "app/served/socket.hpp"
#include "app/state/app_state.hpp"
#include "engine/base/error.hpp"

namespace clarova::app {

class EventStreams;
class FrontDoor;
class RequestProcessor;

class ServedMode {
 public:
  ServedMode(AppState& state, std::string token);
  ~ServedMode();
  ServedMode(const ServedMode&) = delete;
  ServedMode& operator=(const ServedMode&) = delete;

  // Listens on 127.0.0.1:port (0: a free port chosen by the system); the bound port.
  Result<int> bind(int port);
  // Answers requests until stop(); false when it could not serve.
  bool serve();
  // Ends the event streams and the server; safe to call more than once.
  void stop();

  int port() const { return port_; }
  // Where the served commands send their events (every connected event stream).
  EventStreams& events() { return *events_; }
  // "http://127.0.0.1:PORT/#token=TOKEN", the one line printed at start.
  std::string address() const;

 private:
  void install_routes();

  AppState& state_;
  const std::string token_;
  int port_ = 0;
  std::shared_ptr<EventStreams> events_;
  std::unique_ptr<RequestProcessor> server_;
  std::unique_ptr<FrontDoor> front_door_;
  Socket listener_;
  // Short commands run one at a time, as they do on the window's thread.
  std::mutex sync_commands_;
  std::mutex lifecycle_;
  bool stopped_ = false;
};

}  // namespace clarova::app
