// Non-blocking loopback sockets, the eventfd that wakes the front door, and its poller.
#include "app/served/socket.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

namespace clarova::app {

namespace {

void address_of(const sockaddr_in& address, std::string& ip, int& port) {
  char text[INET_ADDRSTRLEN] = {};
  ip = ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text) ? text : "";
  port = ntohs(address.sin_port);
}

bool wait_for(int fd, short events, std::chrono::milliseconds timeout) {
  pollfd entry{fd, events, 0};
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    const int ready = ::poll(&entry, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

Transfer transfer_of(ssize_t moved) {
  if (moved > 0) return {static_cast<std::size_t>(moved), false};
  if (moved < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return {0, true};
  return {};
}

}  // namespace

Socket::Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Socket::~Socket() { close(); }

void Socket::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Result<Socket> Socket::listen_loopback(int port) {
  const auto refused = [port] {
    return fail(EngineError::io("impossible d'écouter sur 127.0.0.1:" + std::to_string(port)));
  };
  if (port < 0 || port > 65535) return refused();
  Socket listener(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!listener.is_open()) return refused();
  // A port just left by an earlier run (its connections in TIME_WAIT) can be taken again.
  const int on = 1;
  ::setsockopt(listener.fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listener.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return refused();
  // A long queue: the front door takes connections as fast as they come, and a full queue
  // would make a client's connect wait for the system's retry (a second or more).
  if (::listen(listener.fd_, SOMAXCONN) != 0) return refused();
  return listener;
}

std::optional<Socket> Socket::accept_next() const {
  for (;;) {
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0) return Socket(fd);
    // A connection that went away before it was taken is skipped, not an end.
    if (errno == EINTR || errno == ECONNABORTED) continue;
    return std::nullopt;
  }
}

void Socket::peer(std::string& ip, int& port) const {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) address = {};
  address_of(address, ip, port);
}

void Socket::local(std::string& ip, int& port) const {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) address = {};
  address_of(address, ip, port);
}

Transfer Socket::read_some(char* into, std::size_t size) {
  for (;;) {
    const ssize_t got = ::recv(fd_, into, size, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    return transfer_of(got);
  }
}

Transfer Socket::write_some(const char* data, std::size_t size) {
  if (size == 0) return {0, true};
  for (;;) {
    // MSG_NOSIGNAL: a peer that went away is an ended transfer, not a SIGPIPE.
    const ssize_t sent = ::send(fd_, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    return transfer_of(sent);
  }
}

void Socket::shutdown_write() { ::shutdown(fd_, SHUT_WR); }

bool Socket::wait_readable(std::chrono::milliseconds timeout) const { return wait_for(fd_, POLLIN, timeout); }

bool Socket::wait_writable(std::chrono::milliseconds timeout) const { return wait_for(fd_, POLLOUT, timeout); }

Wakeup::Wakeup() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

Wakeup::~Wakeup() {
  if (fd_ >= 0) ::close(fd_);
}

void Wakeup::signal() {
  const std::uint64_t one = 1;
  // A full counter already wakes the poller; nothing else can go wrong here.
  [[maybe_unused]] const auto written = ::write(fd_, &one, sizeof one);
}

void Wakeup::clear() {
  std::uint64_t count = 0;
  [[maybe_unused]] const auto read = ::read(fd_, &count, sizeof count);
}

std::size_t Poller::add(int fd) {
  fds_.push_back({fd, 0});
  return fds_.size() - 1;
}

bool Poller::wait(std::chrono::milliseconds timeout) {
  std::vector<pollfd> entries;
  entries.reserve(fds_.size());
  for (const auto& entry : fds_) entries.push_back({entry.fd, POLLIN, 0});
  const int wait_ms = static_cast<int>(std::max<std::int64_t>(timeout.count(), 0));
  const int ready = ::poll(entries.data(), entries.size(), wait_ms);
  for (std::size_t i = 0; i < fds_.size(); ++i) fds_[i].revents = ready > 0 ? entries[i].revents : 0;
  return ready >= 0 || errno == EINTR;
}

bool Poller::ready(std::size_t index) const { return index < fds_.size() && fds_[index].revents != 0; }

}  // namespace clarova::app
