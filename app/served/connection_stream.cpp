// A worker's stream on one connection: the front door's bytes, then the socket, each wait bounded.
#include "app/served/connection_stream.hpp"

#include <algorithm>
#include <cstring>

namespace clarova::app {

namespace {

// Small reads (the parser takes lines byte by byte) are served from one larger read.
constexpr std::size_t kReadChunk = 16 * 1024;

}  // namespace

std::chrono::milliseconds ConnectionStream::wait_left() const {
  if (!deadline_) return wait_;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - ServedClock::now());
  return std::clamp(left, std::chrono::milliseconds(0), wait_);
}

bool ConnectionStream::is_readable() const {
  if (!connection_.unread().empty()) return true;
  const auto wait = wait_left();
  return wait.count() > 0 && connection_.socket.wait_readable(wait);
}

bool ConnectionStream::is_writable() const {
  const auto wait = wait_left();
  return wait.count() > 0 && connection_.socket.wait_writable(wait);
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  Connection& c = connection_;
  if (c.unread().empty() && size < kReadChunk) {
    // Refill the buffer with what the socket holds, then serve from it.
    c.received.clear();
    c.taken = 0;
    c.received.resize(kReadChunk);
    for (;;) {
      const Transfer got = c.socket.read_some(c.received.data(), c.received.size());
      if (got.bytes > 0) {
        c.received.resize(got.bytes);
        break;
      }
      if (got.ended() || !is_readable()) {
        c.received.clear();
        return -1;
      }
    }
  }
  if (!c.unread().empty()) {
    const std::size_t n = std::min(size, c.unread().size());
    std::memcpy(ptr, c.unread().data(), n);
    c.taken += n;
    delivered_ += n;
    return static_cast<ssize_t>(n);
  }
  for (;;) {
    const Transfer got = c.socket.read_some(ptr, size);
    if (got.bytes > 0) {
      delivered_ += got.bytes;
      return static_cast<ssize_t>(got.bytes);
    }
    if (got.ended() || !is_readable()) return -1;
  }
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  if (size == 0) return 0;
  for (;;) {
    const Transfer sent = connection_.socket.write_some(ptr, size);
    if (sent.bytes > 0) return static_cast<ssize_t>(sent.bytes);
    if (sent.ended() || !is_writable()) return -1;
  }
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const { connection_.socket.peer(ip, port); }

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const { connection_.socket.local(ip, port); }

}  // namespace clarova::app
