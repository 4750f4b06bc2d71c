// The scan's listing loop and its summary. The loop owns the running counters; the
// per-item work lives in ScanEntryBuilder.
#include "engine/scan/scan.hpp"

#include <cerrno>

#include "engine/base/ordered_work.hpp"
#include "engine/base/text.hpp"
#include "engine/paths/paths.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/directory.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/large_memory.hpp"
#include "engine/platform/system_error.hpp"
#include "engine/scan/location.hpp"
#include "engine/scan/scan_entry_builder.hpp"

namespace clarova {
namespace {

constexpr std::uint64_t progress_every = 250;
// The entries are made in chunks of this many, on two threads when the machine has two
// cores: reading an item's metadata and classifying it take most of an analysis, and
// the items do not depend on one another.
constexpr std::size_t chunk_size = progress_every;

Msg truncation_warning(std::uint64_t limit) {
  const std::string n = std::to_string(limit);
  return Msg{
      "avert.tronque", {{"n", n}}, fill("Analyse limitée aux {} premiers éléments pour préserver la mémoire.", {n})};
}

// The scan's Location: id "scan", labelled with the folder's own name.
Location scan_location_record(const std::string& folder) {
  const auto last = paths::last_component(folder);
  return make_location("scan", folder, text::lossy_utf8(last ? *last : folder), false);
}

void count_entry(const ScanEntry& entry, ScanSummary& summary) {
  if (entry.ignored) {
    ++summary.ignored;
  } else if (entry.kind == EntryKind::Directory) {
    ++summary.directories;
  } else {
    ++summary.files;
    summary.total_size += entry.size;
  }
}

// [key, count, bytes] for every category of the table with sortable entries, in table order.
std::vector<CategoryCount> counts_by_category(const std::vector<ScanEntry>& entries) {
  const auto& table = category_table();
  std::vector<CategoryCount> counts(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) counts[i].key = table[i].id;
  for (const ScanEntry& entry : entries) {
    if (entry.ignored || !entry.category) continue;
    for (CategoryCount& count : counts) {
      if (count.key == *entry.category) {
        ++count.count;
        count.bytes += entry.size;
        break;
      }
    }
  }
  std::erase_if(counts, [](const CategoryCount& count) { return count.count == 0; });
  return counts;
}

void emit(const ProgressSink& progress, std::string_view phase, std::uint64_t current, std::uint64_t total,
          const std::string& label) {
  if (progress) emit_progress(progress, ProgressEvent{std::string(phase), current, total, label});
}

// The scan itself; `cancel` and `progress` are what distinguish the two public entry points.
Result<ScanResult> run_scan(const std::string& path, const ScanOptions& options, const CancelFlag* cancel,
                            const ProgressSink& progress) {
  const auto folder = paths::canonicalize_simple(path);
  if (!folder) return fail(folder.error());
  if (!platform::is_directory(*folder)) return fail(EngineError::not_found(*folder));

  ScanResult result;
  result.location = scan_location_record(*folder);
  result.warnings = location_warnings(result.location);

  const std::int64_t instant = platform::now_ms();
  const platform::Stopwatch clock;
  auto listing = platform::DirectoryReader::open(*folder);
  if (!listing) return fail(listing.error());

  // The names first, then the entries, made once in a vector of the right size: a vector
  // grown item by item moves every entry made so far at each growth, tens of megabytes
  // for a large folder.
  std::vector<std::string> names;
  bool truncated = false;
  std::uint64_t position = 0;
  while (auto item = listing->next()) {
    ++position;  // a listing error consumes its number too
    if (cancel != nullptr && cancel_requested(*cancel)) return fail(EngineError::cancelled());
    if (options.entry_limit && position > *options.entry_limit) {
      truncated = true;
      break;
    }
    // After a failed read the stream cannot be trusted to move on (it may fail the same
    // way forever), so the listing ends there.
    if (!*item) break;
    names.push_back(std::move((*item)->name));
  }

  // Each chunk is announced in order as it is claimed (its progress event, naming the
  // item before it), and its entries written to their own places: the result is the
  // same as one thread's, in the listing's order.
  const ScanEntryBuilder builder(*folder, options, instant);
  // Some 15 MB for 50,000 entries, all touched at once: on huge pages, a few faults.
  result.entries.reserve(names.size());
  platform::prefer_huge_pages(result.entries.data(), names.size() * sizeof(ScanEntry));
  result.entries.resize(names.size());
  const CancelFlag never;
  const std::size_t chunks = (names.size() + chunk_size - 1) / chunk_size;
  const bool stopped = run_in_order(
      chunks, available_workers(), cancel != nullptr ? *cancel : never,
      [&](std::size_t chunk) {
        if (chunk > 0)
          emit(progress, scan_phase, chunk * chunk_size, 0, text::lossy_utf8(names[chunk * chunk_size - 1]));
      },
      [&](std::size_t chunk, unsigned) {
        const std::size_t end = std::min(names.size(), (chunk + 1) * chunk_size);
        for (std::size_t i = chunk * chunk_size; i < end; ++i)
          result.entries[i] = builder.build(*listing, names[i], i + 1);
      });
  // Set while the last chunks ran, the flag still stops the scan.
  if (stopped || (cancel != nullptr && cancel_requested(*cancel))) return fail(EngineError::cancelled());
  // A chunk announces the item that closed the chunk before it, so the last chunk's own
  // closing item, when the listing ends on a multiple of the step, is announced here.
  if (!names.empty() && names.size() % chunk_size == 0 && result.entries.back().ignored != IgnoreReason::Unreadable)
    emit(progress, scan_phase, names.size(), 0, text::lossy_utf8(names.back()));
  ScanSummary& summary = result.summary;
  for (const ScanEntry& entry : result.entries) {
    // Every entry made has its id; one without was lost to a failed allocation.
    if (entry.id.empty()) return fail(platform::error_from_errno(ENOMEM));
    count_entry(entry, summary);
  }
  if (truncated) {
    result.warnings.push_back(truncation_warning(*options.entry_limit));
    summary.truncated_at = *options.entry_limit;
  }

  summary.sortable = summary.files + summary.directories;
  summary.by_category = counts_by_category(result.entries);
  summary.duration_ms = clock.elapsed_ms();
  emit(progress, scan_done_phase, position, position, "");
  return result;
}

}  // namespace

Result<ScanResult> scan_location(const std::string& path, const ScanOptions& options, const CancelFlag& cancel,
                                 const ProgressSink& progress) {
  return run_scan(path, options, &cancel, progress);
}

Result<std::uint64_t> count_sortable(const std::string& path, const ScanOptions& options) {
  auto scan = run_scan(path, options, nullptr, ProgressSink{});
  if (!scan) return fail(scan.error());
  return scan->summary.sortable;
}

}  // namespace clarova
