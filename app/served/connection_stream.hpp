// A connection as the request parser reads and writes it in a worker: first the bytes
// the front door already read (the whole head, perhaps part of the body), then the
// socket itself. Each wait for the socket lasts at most `wait`, and none goes past
// `deadline` when there is one (the requests that show no token have one for their
// whole answer). The worker's thread only.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "app/served/connection.hpp"

namespace clarova::app {

class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(Connection& connection, std::chrono::milliseconds wait,
                   std::optional<ServedClock::time_point> deadline)
      : connection_(connection), wait_(wait), deadline_(deadline) {}

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return connection_.socket.fd(); }

  // The bytes the parser has read so far.
  std::uint64_t delivered() const { return delivered_; }

 private:
  // How long the next wait may last; zero once the deadline has passed.
  std::chrono::milliseconds wait_left() const;

  Connection& connection_;
  std::chrono::milliseconds wait_;
  std::optional<ServedClock::time_point> deadline_;
  std::uint64_t delivered_ = 0;
};

}  // namespace clarova::app
