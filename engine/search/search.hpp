// File search by name below one or more root folders. The search walks each root depth
// first, never follows a link below a root and never opens a file: names come from the
// listing, and metadata is read only for items that passed the name tests. Hits stream
// to a callback in batches while the walk goes on; a result cap or a cancellation flag
// ends the walk early. Any thread may search; searches share nothing but what the
// caller gives them, so several may run at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/base/progress.hpp"
#include "engine/records/records.hpp"

namespace clarova {

inline constexpr std::uint32_t kDefaultMaxResults = 2000;
// A batch is delivered when it holds this many hits...
inline constexpr std::size_t kSearchBatchSize = 100;
// ...or when a hit is added more than this long after the previous delivery.
inline constexpr std::uint64_t kSearchBatchIntervalMs = 80;

struct SearchQuery {
  std::string text;                // words to find in names
  std::vector<std::string> roots;  // searched in this order
  std::optional<EntryKind> kind;   // only hits of this kind
  std::vector<std::string> extensions;
  std::optional<std::int64_t> modified_after_ms;  // bounds are inclusive
  std::optional<std::int64_t> modified_before_ms;
  std::optional<std::uint64_t> min_size;
  std::optional<std::uint64_t> max_size;
  std::uint32_t max_results = kDefaultMaxResults;
  bool include_hidden = false;

  bool operator==(const SearchQuery&) const = default;
};

struct SearchHit {
  std::string path;  // the root as given, then the relative components
  std::string name;
  std::string parent;                // the folder that holds the item
  EntryKind kind = EntryKind::File;  // Directory or File only
  std::uint64_t size = 0;            // 0 for a directory or unreadable metadata
  std::int64_t modified_ms = 0;      // 0 before 1970 or for unreadable metadata

  bool operator==(const SearchHit&) const = default;
};

struct SearchResult {
  std::vector<SearchHit> hits;  // in walk order
  std::uint64_t scanned = 0;    // items visited, the roots not counted
  bool truncated = false;       // the cap was reached and one more item matched
  bool cancelled = false;
  std::uint64_t duration_ms = 0;

  bool operator==(const SearchResult&) const = default;
};

// Receives each batch (never empty, in walk order) and the items visited so far. It
// runs on the searching thread; whatever it throws is ignored.
using BatchCallback = std::function<void(const std::vector<SearchHit>& batch, std::uint64_t scanned)>;

// Runs the query. `cancel` is read once before each item; once it is set the search
// stops and returns what it found, marked cancelled. Unreadable folders, vanished items
// and missing roots are passed over silently. The hits of all batches, in order, are
// the hits of the result.
SearchResult search(const SearchQuery& query, const CancelFlag& cancel, const BatchCallback& on_batch);

// `roots` is required; every other member may be omitted or null and takes its
// default; unknown members are ignored; a member of the wrong type is Invalid.
Result<SearchQuery> search_query_from_json(const Json& json);

Json to_json(const SearchQuery& query);
Json to_json(const SearchHit& hit);
Json to_json(const SearchResult& result);
// The payload of one batch event: {"id", "hits", "scanned"}.
Json search_event_json(std::uint64_t id, const std::vector<SearchHit>& hits, std::uint64_t scanned);

}  // namespace clarova
