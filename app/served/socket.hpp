// The served mode's sockets: the owner of one TCP descriptor on the loopback address and
// the few steps the front door and the worker streams take on it. Every socket is
// non-blocking: reads and writes take what is there or what fits at once, and callers
// wait with wait_readable / wait_writable or a Poller. A failed call is the end of the
// connection for its caller; no error reaches further. One thread at a time per socket.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/error.hpp"

namespace clarova::app {

// What one read or write moved: `bytes` > 0, or nothing yet (`would_block`), or the end
// of the connection (neither: the peer closed it or the call failed).
struct Transfer {
  std::size_t bytes = 0;
  bool would_block = false;
  bool ended() const { return bytes == 0 && !would_block; }
};

class Socket {
 public:
  Socket() = default;
  explicit Socket(int fd) : fd_(fd) {}
  Socket(Socket&& other) noexcept;
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket();

  // A socket listening on 127.0.0.1:port (0: a free port chosen by the system).
  static Result<Socket> listen_loopback(int port);

  int fd() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  void close();

  // The next connection waiting on a listening socket, or nullopt when none waits.
  std::optional<Socket> accept_next() const;
  // The numeric address and port of the other end, or of this end.
  void peer(std::string& ip, int& port) const;
  void local(std::string& ip, int& port) const;

  Transfer read_some(char* into, std::size_t size);
  Transfer write_some(const char* data, std::size_t size);
  // No more writes from this end (the peer reads the end of the stream); reads go on.
  void shutdown_write();

  // Waits up to `timeout` for data (or the end) to read / for room to write; false on
  // timeout or failure.
  bool wait_readable(std::chrono::milliseconds timeout) const;
  bool wait_writable(std::chrono::milliseconds timeout) const;

 private:
  int fd_ = -1;
};

// A wake-up another thread gives to a thread waiting in a Poller (an eventfd).
class Wakeup {
 public:
  Wakeup();
  ~Wakeup();
  Wakeup(const Wakeup&) = delete;
  Wakeup& operator=(const Wakeup&) = delete;

  bool is_valid() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Any thread; the next (or current) wait of a Poller that watches fd() returns.
  void signal();
  // Takes the pending wake-ups, so that the next wait blocks again.
  void clear();

 private:
  int fd_ = -1;
};

// Waits for the first of several descriptors to become readable.
class Poller {
 public:
  void clear() { fds_.clear(); }
  // Watches `fd` for reading; its index for ready().
  std::size_t add(int fd);
  // Waits up to `timeout`; false when the wait itself failed (other than by a signal).
  bool wait(std::chrono::milliseconds timeout);
  // Whether the descriptor at `index` can be read (or has ended) after the last wait.
  bool ready(std::size_t index) const;

 private:
  struct Entry {
    int fd;
    short revents;
  };
  std::vector<Entry> fds_;
};

}  // namespace clarova::app
