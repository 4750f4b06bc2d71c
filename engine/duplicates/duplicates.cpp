// The duplicate finder's three filters: size, digest of the first 64 KiB, digest of the whole.
#include "engine/duplicates/duplicates.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/base/ordered_work.hpp"
#include "engine/duplicates/sha256.hpp"
#include "engine/platform/content_file.hpp"

namespace clarova {

namespace {

constexpr std::string_view kPartialPhase = "doublons-partiel";
constexpr std::string_view kFullPhase = "doublons-complet";

// What reading one file gave: nothing (left out), or its digest, the bytes digested and
// the identity of the file that was open.
struct Digested {
  bool done = false;
  std::string digest;
  std::uint64_t bytes = 0;
  platform::ItemIdentity identity;
  bool stopped = false;  // left undone because the flag was raised during its reads
};

// The per-thread tools of a phase: a read buffer allocated once per run, and a digest.
struct WorkerTools {
  std::unique_ptr<std::byte[]> buffer;
  Sha256 digest;
  explicit WorkerTools(std::size_t size) : buffer(new std::byte[size]()) {}
};

unsigned worker_count(const DuplicateSearchOptions& options) {
  if (options.workers != 0) return options.workers;
  return available_workers();
}

std::vector<std::unique_ptr<WorkerTools>> make_tools(unsigned workers, std::size_t buffer_size) {
  std::vector<std::unique_ptr<WorkerTools>> tools;
  for (unsigned i = 0; i < workers; ++i) tools.push_back(std::make_unique<WorkerTools>(buffer_size));
  return tools;
}

// The digest of the file's first bytes: one read request, its count used as it is.
Digested digest_start(const std::string& path, WorkerTools& tools) {
  auto file = platform::ContentFile::open(path);
  if (!file) return {};
  auto count = file->read({tools.buffer.get(), kPartialDigestBytes});
  if (!count || !tools.digest.start() || !tools.digest.add({tools.buffer.get(), *count})) return {};
  auto hex = tools.digest.finish_hex();
  if (!hex) return {};
  return {true, std::move(*hex), *count, file->identity()};
}

// The digest of the whole file, read in 256 KiB chunks; the flag is read before each
// read and a stop leaves the file undone.
Digested digest_whole(const std::string& path, WorkerTools& tools, const CancelFlag& cancel) {
  auto file = platform::ContentFile::open(path);
  if (!file || !tools.digest.start()) return {};
  file->expect_sequential_read();
  std::uint64_t total = 0;
  for (;;) {
    if (cancel_requested(cancel)) {
      Digested undone;
      undone.stopped = true;
      return undone;
    }
    auto count = file->read({tools.buffer.get(), kFullReadBytes});
    if (!count) return {};
    if (*count == 0) break;
    if (!tools.digest.add({tools.buffer.get(), *count})) return {};
    total += *count;
  }
  auto hex = tools.digest.finish_hex();
  if (!hex) return {};
  return {true, std::move(*hex), total, file->identity()};
}

// Items grouped by key, groups in the order their first item came.
class OrderedGroups {
 public:
  void add(const std::string& key, std::size_t item) {
    auto [it, inserted] = index_.try_emplace(key, groups_.size());
    if (inserted) groups_.push_back({key, {}});
    groups_[it->second].second.push_back(item);
  }
  const std::vector<std::pair<std::string, std::vector<std::size_t>>>& groups() const { return groups_; }

  // The items of the groups of two or more, group after group, each group in its order:
  // the files the next, dearer filter reads.
  std::vector<std::size_t> items_shared() const {
    std::vector<std::size_t> out;
    for (const auto& [key, members] : groups_)
      if (members.size() >= 2) out.insert(out.end(), members.begin(), members.end());
    return out;
  }

 private:
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<std::pair<std::string, std::vector<std::size_t>>> groups_;
};

// The candidates of the partial phase: each path once, size not 0, in size groups of two
// or more; the groups in the order of their first file, the files in input order.
std::vector<std::size_t> partial_candidates(const std::vector<DuplicateCandidate>& files) {
  std::unordered_set<std::string_view> seen_paths;
  OrderedGroups by_size;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].size == 0) continue;                        // empty files are never duplicates
    if (!seen_paths.insert(files[i].path).second) continue;  // a path given twice counts once
    by_size.add(std::to_string(files[i].size), i);
  }
  return by_size.items_shared();
}

struct Phase {
  std::vector<Digested> results;
  bool cancelled = false;
};

// Runs one phase over `items` (indices into `files`) with the digest function `digest`.
template <class Digest>
Phase run_phase(const std::vector<DuplicateCandidate>& files, const std::vector<std::size_t>& items,
                std::string_view phase, bool counted, std::size_t buffer_size, unsigned workers,
                const CancelFlag& cancel, const ProgressSink& progress, Digest digest) {
  Phase out;
  out.results.resize(items.size());
  auto tools = make_tools(std::min<std::size_t>(workers, std::max<std::size_t>(items.size(), 1)), buffer_size);
  auto announce = [&](std::size_t k) {
    const std::string& path = files[items[k]].path;
    emit_progress(progress, ProgressEvent{std::string(phase), counted ? k + 1 : 0, counted ? items.size() : 0,
                                          duplicate_display_name(path)});
  };
  auto handle = [&](std::size_t k, unsigned worker) { out.results[k] = digest(files[items[k]].path, *tools[worker]); };
  out.cancelled = run_in_order(items.size(), static_cast<unsigned>(tools.size()), cancel, announce, handle);
  return out;
}

DuplicateGroup make_group(const std::vector<DuplicateCandidate>& files, const std::string& hash,
                          const std::vector<std::size_t>& members) {
  DuplicateGroup group;
  group.hash = hash;
  group.size = files[members.front()].size;
  std::size_t keep = 0;  // the oldest; on equal times the first
  for (std::size_t k = 1; k < members.size(); ++k)
    if (files[members[k]].modified_ms < files[members[keep]].modified_ms) keep = k;
  for (std::size_t k = 0; k < members.size(); ++k) {
    const DuplicateCandidate& file = files[members[k]];
    group.files.push_back({file.path, duplicate_display_name(file.path), file.size, file.modified_ms, k == keep});
  }
  group.reclaimable = group.size * (members.size() - 1);
  return group;
}

}  // namespace

DuplicateReport find_duplicates(const std::vector<DuplicateCandidate>& files, const CancelFlag& cancel,
                                const ProgressSink& progress, const DuplicateSearchOptions& options) {
  const unsigned workers = worker_count(options);
  DuplicateReport report;

  // Partial digests.
  const std::vector<std::size_t> partial_items = partial_candidates(files);
  Phase partial = run_phase(files, partial_items, kPartialPhase, true, kPartialDigestBytes, workers, cancel, progress,
                            digest_start);
  // Of several links to one file only the first counts: the others are left out, their
  // bytes included, whether the run goes on or stopped here.
  std::set<std::pair<std::uint64_t, std::uint64_t>> seen_files;
  OrderedGroups by_start;
  for (std::size_t k = 0; k < partial_items.size(); ++k) {
    const Digested& d = partial.results[k];
    if (!d.done || !seen_files.insert({d.identity.device, d.identity.inode}).second) continue;
    report.bytes_hashed += d.bytes;
    by_start.add(std::to_string(files[partial_items[k]].size) + ":" + d.digest, partial_items[k]);
  }
  if (partial.cancelled) {
    report.cancelled = true;
    return report;
  }

  // Full digests.
  const std::vector<std::size_t> full_items = by_start.items_shared();
  auto whole = [&cancel](const std::string& path, WorkerTools& tools) { return digest_whole(path, tools, cancel); };
  Phase full = run_phase(files, full_items, kFullPhase, false, kFullReadBytes, workers, cancel, progress, whole);
  OrderedGroups by_content;
  for (std::size_t k = 0; k < full_items.size(); ++k) {
    const Digested& d = full.results[k];
    full.cancelled = full.cancelled || d.stopped;
    if (!d.done) continue;
    report.bytes_hashed += d.bytes;
    report.files_compared += 1;
    by_content.add(d.digest, full_items[k]);
  }
  if (full.cancelled) {
    report.cancelled = true;
    return report;
  }

  for (const auto& [hash, members] : by_content.groups()) {
    if (members.size() < 2) continue;
    report.groups.push_back(make_group(files, hash, members));
    report.total_reclaimable += report.groups.back().reclaimable;
  }
  std::ranges::stable_sort(report.groups, std::ranges::greater{}, &DuplicateGroup::reclaimable);
  return report;
}

}  // namespace clarova
