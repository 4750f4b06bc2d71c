// How many connections that have shown no token the served mode keeps open: at most
// `per_peer` from one peer address and `total` in all. Every local program is a peer of
// 127.0.0.1 (or of another 127/8 address it picks), so a newcomer is never the one turned
// away: when it takes a count over a limit, the oldest connection that waits in the front
// door (for its head, idle between requests, or being refused) is closed instead, of the
// same peer for the peer's limit. A client that sends its head as it connects, as the
// page does, is therefore always read; one that holds a connection silent loses it to
// the next. Connections a worker is answering are not closed; a newcomer is when only
// those are left. The token-showing connections are not counted here at all. One thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace clarova::app {

class ConnectionQuota {
 public:
  using Id = std::uint64_t;  // increasing with the connection's age: smaller is older

  ConnectionQuota(std::size_t per_peer, std::size_t total) : per_peer_(per_peer), total_(total) {}

  // Counts the new connection `id` of `peer`, waiting in the front door; the connections
  // to close so that both limits hold again (possibly `id` itself), no longer counted.
  std::vector<Id> add(Id id, const std::string& peer);
  // A worker takes the connection (true) or gives it back to wait (false).
  void set_busy(Id id, bool busy);
  // No longer counted: closed, or it showed the token.
  void remove(Id id);

  std::size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    std::string peer;
    bool busy = false;
  };
  // The oldest waiting connection (of `peer` when given), or the end.
  std::map<Id, Entry>::iterator oldest_waiting(const std::string* peer);
  void take(std::map<Id, Entry>::iterator entry, std::vector<Id>& closed);

  std::size_t per_peer_;
  std::size_t total_;
  std::map<Id, Entry> entries_;
  std::map<std::string, std::size_t> per_peer_counts_;
};

}  // namespace clarova::app
