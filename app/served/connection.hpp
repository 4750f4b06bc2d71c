// One client connection of the served mode and what it carries between the front door
// and the workers: its socket, the bytes read from it that the request parser has not
// taken yet (the front door reads a whole head before a worker sees the connection),
// whether it has shown the token, and where the front door stands with it. Owned by one
// thread at a time: the front door while it waits, a worker while it is answered.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/served/socket.hpp"

namespace clarova::app {

using ServedClock = std::chrono::steady_clock;

struct Connection {
  enum class Phase {
    Head,     // reading a request head, until `deadline`
    Idle,     // between two requests, until `deadline`
    Refused,  // answered at its head and shut for writing; read and dropped until `deadline`
  };

  std::uint64_t id = 0;  // increasing: the order of arrival
  Socket socket;
  std::string peer;       // the numeric address of the other end
  std::string received;   // bytes read from the socket...
  std::size_t taken = 0;  // ...of which the request parser has read this many
  // Of the request a worker answers: its head's length and the body it announced (none
  // when not known beforehand). After the answer, what the routes left of that body.
  std::size_t head_bytes = 0;
  std::optional<std::uint64_t> body_bytes;
  std::uint64_t unread_body = 0;
  bool shown_token = false;
  unsigned answered = 0;  // requests answered on this connection
  Phase phase = Phase::Head;
  ServedClock::time_point deadline{};

  // The bytes received and not taken yet.
  std::string_view unread() const { return std::string_view(received).substr(taken); }
  // Drops the bytes already taken, and of the rest what is left of the last body.
  void forget_taken() {
    received.erase(0, taken);
    taken = 0;
    const std::size_t dropped = static_cast<std::size_t>(std::min<std::uint64_t>(unread_body, received.size()));
    received.erase(0, dropped);
    unread_body -= dropped;
  }
};

}  // namespace clarova::app
