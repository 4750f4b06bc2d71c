// The count of token-less connections per peer and in all; which waiting one gives way.
#include "app/served/connection_quota.hpp"

#include <iterator>

namespace clarova::app {

std::vector<ConnectionQuota::Id> ConnectionQuota::add(Id id, const std::string& peer) {
  entries_[id] = Entry{peer, false};
  ++per_peer_counts_[peer];
  std::vector<Id> closed;
  while (per_peer_counts_[peer] > per_peer_) take(oldest_waiting(&peer), closed);
  while (entries_.size() > total_) take(oldest_waiting(nullptr), closed);
  return closed;
}

void ConnectionQuota::set_busy(Id id, bool busy) {
  if (auto found = entries_.find(id); found != entries_.end()) found->second.busy = busy;
}

void ConnectionQuota::remove(Id id) {
  auto found = entries_.find(id);
  if (found == entries_.end()) return;
  std::vector<Id> unused;
  take(found, unused);
}

std::map<ConnectionQuota::Id, ConnectionQuota::Entry>::iterator ConnectionQuota::oldest_waiting(
    const std::string* peer) {
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
    if (!entry->second.busy && (!peer || entry->second.peer == *peer)) return entry;
  return entries_.end();
}

void ConnectionQuota::take(std::map<Id, Entry>::iterator entry, std::vector<Id>& closed) {
  if (entries_.empty()) return;
  // Nothing waits: the newest connection gives way (it is the last one counted over).
  if (entry == entries_.end()) entry = std::prev(entries_.end());
  closed.push_back(entry->first);
  if (--per_peer_counts_[entry->second.peer] == 0) per_peer_counts_.erase(entry->second.peer);
  entries_.erase(entry);
}

}  // namespace clarova::app
