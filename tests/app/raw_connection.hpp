// Test support for the served mode: a plain TCP client on the loopback address that sends
// bytes as a test decides (a head in pieces, nothing at all) and reads what comes back
// until the server ends the connection or a deadline passes. One thread at a time.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace clarova::app::testing {

class RawConnection {
 public:
  using Clock = std::chrono::steady_clock;

  // Connects to 127.0.0.1:port; is_open() is false when it could not.
  explicit RawConnection(int port);
  RawConnection(RawConnection&& other) noexcept;
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  ~RawConnection();

  bool is_open() const { return fd_ >= 0; }
  // Sends all of `text`; false when the server has closed the connection.
  bool send(std::string_view text);

  struct Received {
    std::string bytes;
    bool ended = false;  // the server closed (or reset) the connection
  };
  // Reads until `until` appears in what came (empty: only the end counts), the server
  // ends the connection, or `deadline` passes.
  Received read(Clock::time_point deadline, std::string_view until = {});

 private:
  int fd_ = -1;
};

}  // namespace clarova::app::testing
