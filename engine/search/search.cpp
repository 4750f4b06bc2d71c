// The search walk: prunes links, hidden items and excluded folders before counting
// them, reads the cancellation flag before every other item, tests kind, extension and
// words before reading any metadata, and hands hits over in batches of at most 100 or
// once 80 ms have passed since the previous delivery.
#include "engine/search/search.hpp"

#include "engine/base/text.hpp"
#include "engine/paths/names.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/walk.hpp"
#include "engine/records/entry_kind.hpp"
#include "engine/search/search_filters.hpp"

namespace clarova {

namespace {

using platform::FileType;
using platform::WalkEntry;

// Record text is valid UTF-8; a raw-byte name gets U+FFFD for its invalid bytes.
std::string record_text(std::string_view bytes) {
  if (text::is_valid_utf8(bytes)) return std::string(bytes);
  return text::lossy_utf8(bytes);
}

class SearchRun {
 public:
  SearchRun(const SearchQuery& query, const CancelFlag& cancel, const BatchCallback& on_batch)
      : query_(query),
        cancel_(cancel),
        on_batch_(on_batch),
        words_(search_filters::query_words(query.text)),
        extensions_(search_filters::query_extensions(query.extensions)) {}

  SearchResult run() {
    for (const std::string& root : query_.roots) {
      if (!walk_root(root)) break;
    }
    deliver();
    result_.duration_ms = started_.elapsed_ms();
    return std::move(result_);
  }

 private:
  enum class Next { Go, Stop };

  // False when the whole search must stop.
  bool walk_root(const std::string& root) {
    if (cancelled()) return false;
    auto walk = platform::TreeWalk::open(root);
    if (!walk) return true;  // a missing or unreadable root is passed over
    while (const WalkEntry* entry = walk->next()) {
      if (pruned(*entry)) continue;
      if (cancelled()) return false;
      ++result_.scanned;
      if (consider(*entry, *walk) == Next::Stop) return false;
      if (entry->type == FileType::Directory) walk->enter();
    }
    return true;
  }

  bool cancelled() {
    if (!cancel_requested(cancel_)) return false;
    result_.cancelled = true;
    return true;
  }

  // Links are never entered nor reported; hidden items and excluded folders neither,
  // so a pruned folder costs its one directory entry.
  bool pruned(const WalkEntry& entry) const { return search_filters::pruned_from_walk(entry, query_.include_hidden); }

  Next consider(const WalkEntry& entry, platform::TreeWalk& walk) {
    // A hit is a folder or a file: links never get here, and a FIFO or a device found by
    // its name is listed as a file.
    const EntryKind kind = entry_kind_for(entry.type) == EntryKind::Directory ? EntryKind::Directory : EntryKind::File;
    if (query_.kind && *query_.kind != kind) return Next::Go;
    if (!extensions_.empty()) {
      if (kind == EntryKind::Directory || !search_filters::extension_matches(entry.name, extensions_)) return Next::Go;
    }
    if (!words_.empty() && !words_.matches(entry.name)) return Next::Go;

    std::uint64_t size = 0;
    std::int64_t modified_ms = 0;
    if (const auto info = walk.info()) {
      size = kind == EntryKind::Directory ? 0 : info->size;
      modified_ms = info->modified_ms;
    }
    if (!search_filters::within_bounds(query_, size, modified_ms)) return Next::Go;

    if (result_.hits.size() + pending_.size() >= query_.max_results) {
      result_.truncated = true;
      return Next::Stop;
    }
    pending_.push_back(SearchHit{record_text(entry.path), record_text(entry.name), record_text(entry.parent), kind,
                                 size, modified_ms});
    if (pending_.size() >= kSearchBatchSize || since_delivery_.elapsed_ms() > kSearchBatchIntervalMs) deliver();
    return Next::Go;
  }

  void deliver() {
    if (pending_.empty()) return;
    if (on_batch_) {
      try {
        on_batch_(pending_, result_.scanned);
      } catch (...) {
        // The receiver's failures do not concern the search.
      }
    }
    result_.hits.insert(result_.hits.end(), std::make_move_iterator(pending_.begin()),
                        std::make_move_iterator(pending_.end()));
    pending_.clear();
    since_delivery_.restart();
  }

  const SearchQuery& query_;
  const CancelFlag& cancel_;
  const BatchCallback& on_batch_;
  platform::Stopwatch started_;
  platform::Stopwatch since_delivery_;
  search_filters::WordMatcher words_;
  std::vector<std::string> extensions_;
  SearchResult result_;
  std::vector<SearchHit> pending_;
};

}  // namespace

SearchResult search(const SearchQuery& query, const CancelFlag& cancel, const BatchCallback& on_batch) {
  return SearchRun(query, cancel, on_batch).run();
}

}  // namespace clarova
