// The front door's loop: accept, read heads under deadlines, refuse at the head, hand to workers.
#include "app/served/front_door.hpp"

#include <httplib.h>

#include <algorithm>
#include <string>

#include "app/served/connection_stream.hpp"
#include "app/served/request_head.hpp"

namespace clarova::app {

namespace {

// Connections taken from the listening socket before the waiting ones are read again.
constexpr std::size_t kAcceptBatch = 32;
constexpr std::size_t kReadChunk = 16 * 1024;
// A body left unread (by a refusal at the head, or by a route that answered without
// reading it) is dropped up to this much; beyond, the connection is closed.
constexpr std::size_t kMaxDropped = 1024 * 1024;
constexpr auto kListenerRest = std::chrono::milliseconds(50);

std::string_view reason_of(int status) {
  switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 408: return "Request Timeout";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
  }
}

// A whole answer that ends the connection, in the shape of the routes' own plain answers.
std::string closing_answer(int status, std::string_view text) {
  return "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason_of(status)) +
         "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(text.size()) +
         "\r\nConnection: close\r\n\r\n" + std::string(text);
}

// Writes what fits at once: a short answer to a connection that has had none fits whole.
void write_at_once(Socket& socket, const std::string& text) {
  std::size_t offset = 0;
  while (offset < text.size()) {
    const Transfer sent = socket.write_some(text.data() + offset, text.size() - offset);
    if (sent.bytes == 0) return;
    offset += sent.bytes;
  }
}

}  // namespace

FrontDoor::FrontDoor(Admit admit, Answer answer, FrontDoorLimits limits)
    : admit_(std::move(admit)),
      answer_(std::move(answer)),
      limits_(limits),
      quota_(limits.without_token_per_peer, limits.without_token_total) {}

FrontDoor::~FrontDoor() = default;

void FrontDoor::stop() {
  stopping_ = true;
  wakeup_.signal();
}

bool FrontDoor::run(Socket listener) {
  if (!wakeup_.is_valid()) return false;
  token_lane_ = std::make_unique<httplib::ThreadPool>(limits_.token_workers);
  page_lane_ = std::make_unique<httplib::ThreadPool>(limits_.page_workers);
  bool ok = true;
  Poller poller;
  std::vector<ConnectionPtr> watched;
  while (!stopping_) {
    poller.clear();
    watched.clear();
    const std::size_t wake_index = poller.add(wakeup_.fd());
    const bool listening = ServedClock::now() >= listener_rests_until_;
    // A resting listener is left out (a negative descriptor is not watched).
    const std::size_t listen_index = poller.add(listening ? listener.fd() : -1);
    for (const auto& [id, connection] : waiting_) {
      poller.add(connection->socket.fd());
      watched.push_back(connection);
    }
    if (!poller.wait(time_to_next_deadline(ServedClock::now()))) {
      ok = false;
      break;
    }
    const auto now = ServedClock::now();
    if (poller.ready(wake_index)) wakeup_.clear();
    take_back_given(now);
    // The waiting connections first: a head that came is read before newcomers may take
    // the place of the connection it came on.
    for (std::size_t i = 0; i < watched.size(); ++i)
      if (poller.ready(listen_index + 1 + i) && waiting_.contains(watched[i]->id)) read_from(watched[i], now);
    if (poller.ready(listen_index)) accept_from(listener, now);
    close_expired(now);
  }
  listener.close();
  waiting_.clear();
  // The workers end with their answers (an event stream with the streams' close).
  token_lane_->shutdown();
  page_lane_->shutdown();
  std::lock_guard lock(given_mutex_);
  given_.clear();
  return ok;
}

void FrontDoor::accept_from(const Socket& listener, ServedClock::time_point now) {
  for (std::size_t n = 0; n < kAcceptBatch; ++n) {
    auto socket = listener.accept_next();
    if (!socket) {
      // Ready yet nothing to take: the system refuses (out of descriptors, say). The
      // listener rests a moment rather than wake the loop again at once.
      if (n == 0) listener_rests_until_ = now + kListenerRest;
      return;
    }
    if (waiting_.size() + busy_ >= limits_.max_open) continue;  // closed at once
    auto connection = std::make_shared<Connection>();
    connection->id = next_id_++;
    connection->socket = std::move(*socket);
    int port = 0;
    connection->socket.peer(connection->peer, port);
    connection->deadline = now + limits_.head_time;
    waiting_.emplace(connection->id, connection);
    for (const auto id : quota_.add(connection->id, connection->peer)) waiting_.erase(id);
    // A client that sent its head with the connection is answered without another wait.
    if (waiting_.contains(connection->id)) read_from(connection, now);
  }
}

void FrontDoor::read_from(const ConnectionPtr& connection, ServedClock::time_point now) {
  Connection& c = *connection;
  char chunk[kReadChunk];
  if (c.phase == Connection::Phase::Refused) {
    // Dropped unread: the refusal is already written, the connection only waits to close.
    for (std::size_t dropped = 0;;) {
      const Transfer got = c.socket.read_some(chunk, sizeof chunk);
      if (got.would_block) return;
      dropped += got.bytes;
      if (got.ended() || dropped > kMaxDropped) return close_waiting(c.id);
    }
  }
  while (!head_length(c.received) && c.received.size() <= limits_.max_head_bytes) {
    const Transfer got = c.socket.read_some(chunk, sizeof chunk);
    if (got.would_block) break;
    if (got.ended()) return close_waiting(c.id);
    c.received.append(chunk, got.bytes);
    c.forget_taken();
    if (c.phase == Connection::Phase::Idle) {
      c.phase = Connection::Phase::Head;
      c.deadline = now + limits_.head_time;
    }
  }
  examine(connection, now);
}

void FrontDoor::examine(const ConnectionPtr& connection, ServedClock::time_point now) {
  Connection& c = *connection;
  if (c.received.empty()) return;
  if (request_line_refused(c.received)) return refuse(c, 400, "requête illisible", now);
  const auto length = head_length(c.received);
  if (!length) {
    if (c.received.size() > limits_.max_head_bytes) refuse(c, 431, "en-têtes trop longs", now);
    return;
  }
  const auto head = parse_head(std::string_view(c.received).substr(0, *length));
  if (!head) return refuse(c, 400, "requête illisible", now);
  c.head_bytes = *length;
  c.body_bytes = announced_body(*head);
  switch (admit_(*head)) {
    case Admission::Forbidden: return refuse(c, 403, "accès refusé", now);
    case Admission::Unauthorized: return refuse(c, 401, "jeton absent ou invalide", now);
    case Admission::WithToken:
      if (!c.shown_token) {
        c.shown_token = true;
        quota_.remove(c.id);
      }
      return hand_over(connection, Lane::WithToken, now);
    case Admission::Page: return hand_over(connection, Lane::Page, now);
  }
}

void FrontDoor::refuse(Connection& c, int status, std::string_view text, ServedClock::time_point now) {
  write_at_once(c.socket, closing_answer(status, text));
  // The end of the stream follows the answer; what the client still sends is dropped,
  // since closing with unread data would reset the connection and could lose the answer.
  c.socket.shutdown_write();
  c.received.clear();
  c.phase = Connection::Phase::Refused;
  c.deadline = now + limits_.refusal_linger;
}

void FrontDoor::hand_over(const ConnectionPtr& connection, Lane lane, ServedClock::time_point now) {
  waiting_.erase(connection->id);
  quota_.set_busy(connection->id, true);
  ++busy_;
  const auto deadline = now + limits_.page_answer_time;
  auto& queue = lane == Lane::WithToken ? token_lane_ : page_lane_;
  queue->enqueue([this, connection, lane, deadline] { answer_in_worker(connection, lane, deadline); });
}

void FrontDoor::answer_in_worker(const ConnectionPtr& connection, Lane lane, ServedClock::time_point deadline) {
  Connection& c = *connection;
  bool keep = false;
  if (!stopping_) {
    ConnectionStream stream(c, limits_.worker_wait, lane == Lane::Page ? std::optional(deadline) : std::nullopt);
    const bool close = c.answered + 1 >= limits_.max_requests_per_connection;
    keep = answer_(stream, close) && !close;
    ++c.answered;
    // A route may answer without reading the body (a refusal): the next head comes after
    // it. Only a body of known length can be skipped.
    const std::uint64_t body_read = stream.delivered() > c.head_bytes ? stream.delivered() - c.head_bytes : 0;
    if (!c.body_bytes) keep = false;
    else if (body_read < *c.body_bytes) c.unread_body = *c.body_bytes - body_read;
    if (c.unread_body > kMaxDropped) keep = false;
  }
  if (!keep) c.socket.close();
  std::lock_guard lock(given_mutex_);
  given_.push_back({connection, keep});
  wakeup_.signal();
}

void FrontDoor::take_back_given(ServedClock::time_point now) {
  std::vector<Given> given;
  {
    std::lock_guard lock(given_mutex_);
    given.swap(given_);
  }
  for (auto& [connection, keep] : given) {
    --busy_;
    if (!keep) {
      quota_.remove(connection->id);
      continue;
    }
    quota_.set_busy(connection->id, false);
    Connection& c = *connection;
    c.forget_taken();
    const bool idle = c.received.empty() && c.unread_body == 0;
    c.phase = idle ? Connection::Phase::Idle : Connection::Phase::Head;
    c.deadline = now + (idle ? limits_.keep_alive_time : limits_.head_time);
    waiting_.emplace(c.id, connection);
    // A next request already read with the last one (pipelined) is not waited for.
    examine(connection, now);
  }
}

void FrontDoor::close_expired(ServedClock::time_point now) {
  std::vector<std::uint64_t> expired;
  for (const auto& [id, connection] : waiting_)
    if (connection->deadline <= now) expired.push_back(id);
  for (const auto id : expired) {
    Connection& c = *waiting_.at(id);
    // A head begun and not finished is told why, as a refusal; an idle connection ends.
    if (c.phase == Connection::Phase::Head && !c.received.empty()) refuse(c, 408, "requête trop lente", now);
    else close_waiting(id);
  }
}

void FrontDoor::close_waiting(std::uint64_t id) {
  quota_.remove(id);
  waiting_.erase(id);
}

std::chrono::milliseconds FrontDoor::time_to_next_deadline(ServedClock::time_point now) const {
  auto next = now + std::chrono::seconds(1);
  if (listener_rests_until_ > now) next = std::min(next, listener_rests_until_);
  for (const auto& [id, connection] : waiting_) next = std::min(next, connection->deadline);
  return std::max(std::chrono::ceil<std::chrono::milliseconds>(next - now), std::chrono::milliseconds(0));
}

}  // namespace clarova::app
