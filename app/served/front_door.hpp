// The served mode's front door: one thread that takes every connection on 127.0.0.1,
// reads each request head itself under a deadline, answers at the head what the access
// guard refuses (before any body is read), and only then hands the request to a worker.
// A connection that sends nothing, or its head byte by byte, or waits between two
// requests never holds a worker; the workers give kept-alive connections back.
//
// Two lanes of workers: the commands and the event stream (requests showing the token)
// have their own, so nothing without the token can keep them waiting; everything else
// (the page's files, what the routes refuse) goes to a few workers of its own and must be
// answered within a deadline. Connections that have shown no token are counted by a
// ConnectionQuota, which closes the oldest waiting one when a newcomer takes a count over.
//
// The limits and the reasons for them are in FrontDoorLimits.
//
// run() on one thread; stop() from any thread, before, during or after run().
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "app/served/access_guard.hpp"
#include "app/served/connection.hpp"
#include "app/served/connection_quota.hpp"
#include "app/served/socket.hpp"

namespace httplib {
class Stream;
class TaskQueue;
}  // namespace httplib

namespace clarova::app {

struct FrontDoorLimits {
  // A whole head, counted from the connection (or from the first byte after an idle
  // wait): a local client sends it at once, and a head sent a byte at a time is cut.
  std::chrono::milliseconds head_time{2'000};
  // Between two requests: the library's default, which its answers announce.
  std::chrono::milliseconds keep_alive_time{5'000};
  // A refused connection stays open this long, its client's bytes dropped, so that the
  // client reads the refusal before the end rather than a reset.
  std::chrono::milliseconds refusal_linger{1'000};
  // The parser takes 8 KiB per line; no head of the page comes near this.
  std::size_t max_head_bytes = 64 * 1024;
  // Without the token: per peer address (a browser opens at most 6 connections to one
  // server), and in all (a local program may pick any 127/8 address as its own).
  std::size_t without_token_per_peer = 16;
  std::size_t without_token_total = 64;
  // Any connection beyond is closed as it comes: descriptors stay well below 1024, from
  // which on a parser built for select() refuses a request.
  std::size_t max_open = 256;
  // Workers for requests with the token (up to 8 event streams beside the commands) and
  // for the rest (the page's files, small and few).
  std::size_t token_workers = 24;
  std::size_t page_workers = 4;
  // A request without the token is answered within this, or its connection closed.
  std::chrono::milliseconds page_answer_time{10'000};
  // One wait of a worker for its socket to read or write: the library's defaults.
  std::chrono::milliseconds worker_wait{5'000};
  // Then the answer says "Connection: close".
  unsigned max_requests_per_connection = 100;
};

class FrontDoor {
 public:
  // Answers the one request whose head starts the stream; `close` asks the answer to say
  // the connection ends. False when the connection must be closed afterwards.
  using Answer = std::function<bool(httplib::Stream& stream, bool close)>;
  using Admit = std::function<Admission(const RequestHead& head)>;

  FrontDoor(Admit admit, Answer answer, FrontDoorLimits limits = {});
  ~FrontDoor();
  FrontDoor(const FrontDoor&) = delete;
  FrontDoor& operator=(const FrontDoor&) = delete;

  // Serves the connections of `listener` until stop(), then waits for the workers; false
  // when it could not go on (the wake-up or the wait failed).
  bool run(Socket listener);
  void stop();

  const FrontDoorLimits& limits() const { return limits_; }

 private:
  using ConnectionPtr = std::shared_ptr<Connection>;
  enum class Lane { WithToken, Page };
  // A connection a worker is done with: to wait for its next request, or closed.
  struct Given {
    ConnectionPtr connection;
    bool keep = false;
  };

  void accept_from(const Socket& listener, ServedClock::time_point now);
  void read_from(const ConnectionPtr& connection, ServedClock::time_point now);
  // Decides on the head in `connection` once it is whole (refusal or a worker).
  void examine(const ConnectionPtr& connection, ServedClock::time_point now);
  void refuse(Connection& connection, int status, std::string_view text, ServedClock::time_point now);
  void hand_over(const ConnectionPtr& connection, Lane lane, ServedClock::time_point now);
  void answer_in_worker(const ConnectionPtr& connection, Lane lane, ServedClock::time_point deadline);
  void take_back_given(ServedClock::time_point now);
  void close_expired(ServedClock::time_point now);
  void close_waiting(std::uint64_t id);
  std::chrono::milliseconds time_to_next_deadline(ServedClock::time_point now) const;

  const Admit admit_;
  const Answer answer_;
  const FrontDoorLimits limits_;
  Wakeup wakeup_;
  std::atomic<bool> stopping_ = false;

  // The front door's thread only.
  std::map<std::uint64_t, ConnectionPtr> waiting_;
  ConnectionQuota quota_;
  std::uint64_t next_id_ = 1;
  std::size_t busy_ = 0;  // connections in a worker
  ServedClock::time_point listener_rests_until_{};
  std::unique_ptr<httplib::TaskQueue> token_lane_;
  std::unique_ptr<httplib::TaskQueue> page_lane_;

  std::mutex given_mutex_;
  std::vector<Given> given_;
};

}  // namespace clarova::app
